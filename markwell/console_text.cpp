// Texts of the console program.
#include "console_text.h"

#include "cutter_colours.h"

namespace orvan::markwell {

std::string Counted(int count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string MarkSummary(int marked, int failed) {
  return Counted(marked, "file", "files") + " marked, " + std::to_string(failed) + " failed";
}

std::string CheckSummary(int checked, int ready, int withProblems) {
  return Counted(checked, "file", "files") + " checked: " + std::to_string(ready) + " ready to cut, " +
         std::to_string(withProblems) + " with problems";
}

std::string RepairText(const std::vector<std::string>& repairs) {
  if (repairs.empty()) return {};
  return "warning: damaged file, repaired (" + Counted(static_cast<int>(repairs.size()), "problem", "problems") +
         ", first: " + repairs.front() + ")";
}

std::string RepairLine(const std::string& file, const std::vector<std::string>& repairs) {
  return repairs.empty() ? std::string() : file + ": " + RepairText(repairs);
}

std::string FindingText(const Finding& finding) {
  return "page " + std::to_string(finding.page) + ": " + (finding.warning ? "warning: " : "") + finding.text;
}

std::string FindingLine(const std::string& file, const Finding& finding) { return file + ": " + FindingText(finding); }

std::string Verdict(const CheckOutcome& outcome) {
  if (outcome.error) return "error: " + outcome.error->message;
  std::string line;
  const int problems = outcome.problems(), warnings = outcome.warnings();
  if (problems == 0) {
    line += "ready to cut";
  } else {
    line += Counted(problems, "problem", "problems");
  }
  if (warnings > 0) line += ", " + Counted(warnings, "warning", "warnings");
  line += ", " + Counted(outcome.pages, "page", "pages");
  const auto colours = CutterColours();
  const std::vector<int> totals = outcome.cutLines();
  std::string lines;
  for (std::size_t colour = 0; colour < colours.size(); ++colour) {
    if (totals[colour] > 0)
      lines += (lines.empty() ? "" : ", ") + std::to_string(totals[colour]) + " " + std::string(colours[colour].name);
  }
  return line + ", cut lines: " + (lines.empty() ? "none" : lines);
}

std::string VerdictLine(const std::string& file, const CheckOutcome& outcome) { return file + ": " + Verdict(outcome); }

}  // namespace orvan::markwell
