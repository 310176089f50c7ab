// The job for one input file.
#include "mark_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "mark_document.h"
#include "output_file.h"
#include "pdf_document.h"
#include "platform.h"
#include "utf8_path.h"

namespace fs = std::filesystem;

namespace orvan::markwell {
namespace {

// Readers accept the header anywhere in the first 1024 bytes.
bool HasPdfHeader(std::FILE* file) {
  char head[1024];
  const std::size_t read = std::fread(head, 1, sizeof head, file);
  return std::string_view(head, read).find("%PDF-") != std::string_view::npos;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileOwner = std::unique_ptr<std::FILE, FileCloser>;

std::string CheckInput(const fs::path& path) {
  std::error_code error;
  const auto status = fs::status(path, error);
  if (!fs::exists(status)) return "no such file";
  if (fs::is_directory(status)) return "is a folder, not a PDF file";
  FileOwner file(platform::OpenFile(path, "rb"));
  if (!file) return std::string("cannot be opened: ") + std::strerror(errno);
  if (fs::file_size(path, error) == 0 && !error) return "empty file, not a PDF file";
  if (!HasPdfHeader(file.get())) return "not a PDF file";
  return {};
}

std::string CheckOutput(const fs::path& output, const Written& written) {
  std::error_code error;
  if (!fs::is_directory(output.parent_path().empty() ? fs::path(".") : output.parent_path(), error))
    return "output folder " + Utf8Text(output.parent_path()) + " does not exist";
  for (const auto& input : written.inputs) {
    if (SameFile(output, input)) return "the output " + Utf8Text(output) + " would replace an input file";
  }
  for (const auto& earlier : written.outputs) {
    if (SameFile(output, earlier))
      return "the output " + Utf8Text(output) + " was already written for another input of this run";
  }
  return {};
}

}  // namespace

FileOutcome MarkFile(const std::string& input, const Options& options, Written& written,
                     const std::function<void(int, int)>& progress) {
  FileOutcome outcome;
  const fs::path path = Utf8Path(input);
  if (outcome.error = CheckInput(path); !outcome.error.empty()) return outcome;
  outcome.output = OutputPathFor(path, options.outDir ? std::optional(Utf8Path(*options.outDir)) : std::nullopt);
  if (outcome.error = CheckOutput(outcome.output, written); !outcome.error.empty()) return outcome;

  std::FILE* file = platform::OpenFile(path, "rb");
  if (!file) {
    outcome.error = std::string("cannot be opened: ") + std::strerror(errno);
    return outcome;
  }
  auto opened = PdfDocument::Open(file, input);
  if (!opened.document) {
    outcome.error = opened.error;
    return outcome;
  }
  PdfDocument& document = *opened.document;
  outcome.pages = document.pageCount();
  progress(0, outcome.pages);
  outcome.error = MarkDocument(document, options, [&](int done) { progress(done, outcome.pages); });
  if (!outcome.error.empty()) return outcome;

  TempOutput temp(outcome.output);
  if (auto error = temp.open(); !error.empty()) {
    outcome.error = "cannot write into " + Utf8Text(outcome.output.parent_path()) + ": " + error;
    return outcome;
  }
  if (outcome.error = document.write(temp.file()); !outcome.error.empty()) return outcome;
  if (auto error = temp.commit(); !error.empty()) {
    outcome.error = "cannot write " + Utf8Text(outcome.output) + ": " + error;
    return outcome;
  }
  written.outputs.push_back(outcome.output);
  outcome.warnings = document.takeWarnings();
  outcome.marked = true;
  return outcome;
}

}  // namespace orvan::markwell
