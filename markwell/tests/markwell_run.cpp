// Running the program under test.
#include "markwell_run.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace orvan::markwell::test {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

int QpdfCheck(const fs::path& file) {
  const int status = std::system(("qpdf --check " + Quote(file.string()) + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RenderSvg(const fs::path& svg, const fs::path& png) {
  const int status =
      std::system(("rsvg-convert -o " + Quote(png.string()) + " " + Quote(svg.string()) + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ProgramTest::SetUp() {
  program_ = Env("MARKWELL_PROGRAM");
  runner_ = Env("MARKWELL_RUNNER");
  if (program_.empty()) GTEST_FAIL() << "MARKWELL_PROGRAM names no program";
  if (!fs::exists(program_)) GTEST_SKIP() << program_ << " is not built";
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dir_ = fs::temp_directory_path() / ("markwell-e2e-" + std::string(runner_.empty() ? "native-" : "wine-") +
                                      info->test_suite_name() + "-" + info->name());
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

void ProgramTest::TearDown() {
  if (!HasFailure() && !dir_.empty()) fs::remove_all(dir_);
}

std::string ProgramTest::Arg(const fs::path& path) const {
  if (runner_.empty()) return path.string();
  std::string windows = "Z:" + fs::absolute(path).string();
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}

Outcome ProgramTest::Run(const std::vector<std::string>& args) {
  // Wine reads the Linux command line in the locale's character set; file names here are UTF-8.
  std::string command = runner_.empty() ? "" : "LC_ALL=C.UTF-8 " + Quote(runner_) + " ";
  command += Quote(program_);
  for (const auto& a : args) command += " " + Quote(a);
  const fs::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
  command += " </dev/null >" + Quote(out.string()) + " 2>" + Quote(err.string());
  Outcome run;
  const int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  // The Windows console writes line ends as CR LF.
  for (std::string* text : {&run.out, &run.err}) text->erase(std::remove(text->begin(), text->end(), '\r'), text->end());
  fs::remove(out);
  fs::remove(err);
  return run;
}

fs::path ProgramTest::Sample(const std::string& name, const std::vector<SamplePage>& pages, bool structure) {
  const fs::path path = dir_ / name;
  WritePdf(path.string(), pages, structure);
  return path;
}

}  // namespace orvan::markwell::test
