// The marking job for one input file.
#include "mark_file.h"

#include <system_error>

#include "input_file.h"
#include "mark_document.h"
#include "output_file.h"
#include "pdf_document.h"
#include "platform.h"
#include "utf8_path.h"

namespace fs = std::filesystem;

namespace orvan::markwell {
namespace {

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

Status CheckOutput(const fs::path& output, const Written& written) {
  std::error_code error;
  const auto folder = fs::status(output.parent_path().empty() ? fs::path(".") : output.parent_path(), error);
  if (!fs::exists(folder)) return Error{"output folder " + Utf8Text(output.parent_path()) + " does not exist"};
  if (!fs::is_directory(folder)) return Error{"output " + Utf8Text(output.parent_path()) + " is not a folder"};
  for (const auto& input : written.inputs) {
    if (SameFile(output, input)) return Error{"the output " + Utf8Text(output) + " would replace an input file"};
  }
  for (const auto& earlier : written.outputs) {
    if (SameFile(output, earlier))
      return Error{"the output " + Utf8Text(output) + " was already written for another input of this run"};
  }
  return std::nullopt;
}

// qpdf may read a damaged file by repairing it and still write a copy that no reader can decode: the copy must
// hold every page, every page's content must decode and end with the frame drawn for it.
Status ReadBack(const fs::path& written, const MarkedPages& marked) {
  auto file = platform::OpenFile(written, "rb");
  if (!file) return Error{"it cannot be opened"};
  auto opened = PdfDocument::Open(std::move(file), Utf8Text(written), PdfDocument::Use::Read);
  if (!opened) return opened.error();
  PdfDocument& copy = **opened;
  if (copy.pageCount() != static_cast<int>(marked.frames.size()))
    return Error{"it has " + std::to_string(copy.pageCount()) + " of " + std::to_string(marked.frames.size()) +
                 " pages"};
  for (int page = 0; page < copy.pageCount(); ++page) {
    if (auto error = copy.checkFrameWritten(page, *marked.frames[static_cast<std::size_t>(page)])) return error;
  }
  if (auto repaired = copy.takeWarnings(); !repaired.empty()) return Error{"it needs repair: " + repaired.front()};
  return std::nullopt;
}

}  // namespace

MarkOutcome MarkFile(const fs::path& input, const MarkSettings& settings, Written& written,
                     const FileProgress& progress) {
  MarkOutcome outcome;
  outcome.input = input;
  auto opened = OpenPdf(input, PdfDocument::Use::Change);
  if (!opened) {
    outcome.error = opened.error();
    return outcome;
  }
  outcome.output = OutputPathFor(input, settings.outDir);
  if (auto error = CheckOutput(outcome.output, written)) {
    outcome.error = error;
    return outcome;
  }
  PdfDocument& document = **opened;
  outcome.pages = document.pageCount();
  if (progress) progress(0, outcome.pages);
  auto marked = MarkDocument(document, settings.box, settings.withSquares, [&](int done) {
    if (progress) progress(done, outcome.pages);
  });
  if (!marked) {
    outcome.error = marked.error();
    return outcome;
  }
  outcome.notes = marked->notes;

  TempOutput temp(outcome.output);
  if (auto error = temp.open()) {
    outcome.error = Within("cannot write into " + Utf8Text(outcome.output.parent_path()), *error);
    return outcome;
  }
  if (auto error = document.write(temp.file())) {
    outcome.error = error;
    return outcome;
  }
  outcome.repairs = document.takeWarnings();
  if (auto error = temp.close()) {
    outcome.error = Within("cannot write " + Utf8Text(outcome.output), *error);
    return outcome;
  }
  if (auto error = ReadBack(temp.path(), *marked)) {
    outcome.error = Error{"the marked copy does not read back (" + error->message + "); nothing was written"};
    return outcome;
  }
  if (auto error = temp.commit()) {
    outcome.error = Within("cannot write " + Utf8Text(outcome.output), *error);
    return outcome;
  }
  written.outputs.push_back(outcome.output);
  outcome.marked = true;
  return outcome;
}

}  // namespace orvan::markwell
