// The program under test run on files made in a folder of the test's own: MARKWELL_PROGRAM natively, or the
// Windows build through MARKWELL_RUNNER under Wine. Shared by the end-to-end tests of marking and checking.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sample_pdfs.h"

namespace orvan::markwell::test {

std::string Quote(const std::string& text);
std::string ReadAll(const std::filesystem::path& file);
// Runs a shell command that must succeed.
void Shell(const std::string& command);
// qpdf --check's exit status for a file.
int QpdfCheck(const std::filesystem::path& file);
// rsvg-convert's exit status for a picture rendered to a PNG file.
int RenderSvg(const std::filesystem::path& svg, const std::filesystem::path& png);

struct Outcome {
  int status = -1;
  std::string out, err;
};

class ProgramTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A path as the program under test takes it: Wine's Z: drive maps the Linux root.
  std::string Arg(const std::filesystem::path& path) const;
  Outcome Run(const std::vector<std::string>& args);
  std::filesystem::path Sample(const std::string& name, const std::vector<SamplePage>& pages, bool structure = false);

  std::string program_, runner_;
  std::filesystem::path dir_;
};

}  // namespace orvan::markwell::test
