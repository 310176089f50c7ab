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
  const auto folder = fs::status(output.parent_path().empty() ? fs::path(".") : output.parent_path(), error);
  if (!fs::exists(folder)) return "output folder " + Utf8Text(output.parent_path()) + " does not exist";
  if (!fs::is_directory(folder)) return "output " + Utf8Text(output.parent_path()) + " is not a folder";
  for (const auto& input : written.inputs) {
    if (SameFile(output, input)) return "the output " + Utf8Text(output) + " would replace an input file";
  }
  for (const auto& earlier : written.outputs) {
    if (SameFile(output, earlier))
      return "the output " + Utf8Text(output) + " was already written for another input of this run";
  }
  return {};
}

// qpdf may read a damaged file by repairing it and still write a copy that no reader can decode: the copy must
// hold every page, every page's content must decode and end with the frame drawn for it.
std::string ReadBack(const fs::path& written, const std::vector<std::shared_ptr<const std::string>>& frames) {
  FileOwner file(platform::OpenFile(written, "rb"));
  if (!file) return std::string("cannot be opened: ") + std::strerror(errno);
  auto opened = PdfDocument::Open(file.release(), Utf8Text(written));
  if (!opened.document) return opened.error;
  PdfDocument& copy = *opened.document;
  if (copy.pageCount() != static_cast<int>(frames.size()))
    return std::to_string(copy.pageCount()) + " of " + std::to_string(frames.size()) + " pages";
  std::string content;
  for (int page = 0; page < copy.pageCount(); ++page) {
    if (auto error = copy.decodedContent(page, content); !error.empty()) return error;
    if (!copy.hasFrameRecord(page) || !content.ends_with(*frames[page]))
      return "page " + std::to_string(page + 1) + ": the frame is missing";
  }
  if (auto repaired = copy.takeWarnings(); !repaired.empty()) return "it needs repair: " + repaired.front();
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
  MarkedPages marked;
  outcome.error = MarkDocument(document, options, [&](int done) { progress(done, outcome.pages); }, marked);
  outcome.notes = std::move(marked.notes);
  if (!outcome.error.empty()) return outcome;

  TempOutput temp(outcome.output);
  if (auto error = temp.open(); !error.empty()) {
    outcome.error = "cannot write into " + Utf8Text(outcome.output.parent_path()) + ": " + error;
    return outcome;
  }
  if (outcome.error = document.write(temp.file()); !outcome.error.empty()) return outcome;
  outcome.warnings = document.takeWarnings();
  if (auto error = temp.close(); !error.empty()) {
    outcome.error = "cannot write " + Utf8Text(outcome.output) + ": " + error;
    return outcome;
  }
  if (auto error = ReadBack(temp.path(), marked.frames); !error.empty()) {
    outcome.error = "the marked copy does not read back (" + error + "); nothing was written";
    return outcome;
  }
  if (auto error = temp.commit(); !error.empty()) {
    outcome.error = "cannot write " + Utf8Text(outcome.output) + ": " + error;
    return outcome;
  }
  written.outputs.push_back(outcome.output);
  outcome.marked = true;
  return outcome;
}

}  // namespace orvan::markwell
