// The checking job for one input file.
#include "check_file.h"

#include <algorithm>

#include "cutter_colours.h"
#include "input_file.h"
#include "pdf_document.h"

namespace fs = std::filesystem;

namespace orvan::markwell {

namespace {

int Findings(const std::vector<PageResult>& results, bool warnings) {
  int count = 0;
  for (const auto& page : results)
    count += static_cast<int>(std::count_if(page.findings.begin(), page.findings.end(),
                                            [&](const Finding& f) { return f.warning == warnings; }));
  return count;
}

}  // namespace

int CheckOutcome::problems() const { return Findings(results, false); }

int CheckOutcome::warnings() const { return Findings(results, true); }

std::vector<int> CheckOutcome::cutLines() const {
  std::vector<int> totals(CutterColours().size(), 0);
  for (const auto& page : results) {
    for (std::size_t colour = 0; colour < page.cutLines.size() && colour < totals.size(); ++colour)
      totals[colour] += page.cutLines[colour];
  }
  return totals;
}

CheckOutcome CheckFile(const fs::path& input, const CheckSettings& settings, const FileProgress& progress) {
  CheckOutcome outcome;
  outcome.input = input;
  auto opened = OpenPdf(input, PdfDocument::Use::Read);
  if (!opened) {
    outcome.error = opened.error();
    return outcome;
  }
  PdfDocument& document = **opened;
  outcome.pages = document.pageCount();
  if (progress) progress(0, outcome.pages);
  for (int page = 0; page < outcome.pages; ++page) {
    const auto boxes = document.boxes(page);
    if (!boxes) {
      Finding unreadable;
      unreadable.kind = FindingKind::ContentUnreadable;
      unreadable.page = page + 1;
      unreadable.text = boxes.error().message;
      outcome.results.push_back({page + 1, {unreadable}, {}, {}});
    } else {
      PageChecker checker(page + 1, {*boxes, document.boxesBeforeFrame(page)}, settings);
      if (auto source = document.pageSource(page)) {
        ReadContent(source->content, *source->resources, Matrix{}, checker.visibleArea(), checker);
        for (const auto& annotation : source->annotations)
          ReadForm(*annotation.form, *source->resources, annotation.placement,
                   Intersection(annotation.clip, checker.visibleArea()), checker);
      } else {
        checker.unreadable(source.error().message);
      }
      outcome.results.push_back(checker.finish());
    }
    if (progress) progress(page + 1, outcome.pages);
  }
  outcome.repairs = document.takeWarnings();
  return outcome;
}

}  // namespace orvan::markwell
