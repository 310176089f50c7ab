// The lines the console program writes: counts as people write them, and the check's findings as
// "FILE: page N: what is wrong". No printing here; the program prints what these return.
#pragma once

#include <string>
#include <vector>

#include "check_file.h"
#include "findings.h"

namespace orvan::markwell {

// "1 file", "2 files".
std::string Counted(int count, const std::string& one, const std::string& many);

// "1 file marked, 0 failed"
std::string MarkSummary(int marked, int failed);
// "2 files checked: 1 ready to cut, 1 with problems"
std::string CheckSummary(int checked, int ready, int withProblems);

// "warning: damaged file, repaired (2 problems, first: ...)"; empty without repairs.
std::string RepairText(const std::vector<std::string>& repairs);
// "FILE: " and that; empty without repairs.
std::string RepairLine(const std::string& file, const std::vector<std::string>& repairs);

// "page 2: the frame lies 3 mm ...", "page 2: warning: no cut lines on this page".
std::string FindingText(const Finding& finding);
// "FILE: " and the finding's text.
std::string FindingLine(const std::string& file, const Finding& finding);

// The file's verdict: "ready to cut, 2 pages, cut lines: 12 CutContour, 3 KissCut", or "3 problems, 1 warning,
// ...", or "error: why".
std::string Verdict(const CheckOutcome& outcome);
// The file's own closing line: "FILE: " and its verdict.
std::string VerdictLine(const std::string& file, const CheckOutcome& outcome);

}  // namespace orvan::markwell
