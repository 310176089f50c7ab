// The console program's lines: counts as people write them, and findings as "FILE: page N: what is wrong".
#include <gtest/gtest.h>

#include "case_name.h"
#include "console_text.h"

namespace orvan::markwell {
namespace {

struct SummaryCase {
  const char* name;
  int first, second, third;
  const char* marking;
  const char* checking;
};

class Summaries : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(Summaries, CountAsPeopleWrite) {
  const auto& c = GetParam();
  EXPECT_EQ(MarkSummary(c.first, c.second), c.marking);
  EXPECT_EQ(CheckSummary(c.first, c.second, c.third), c.checking);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, Summaries,
    ::testing::Values(SummaryCase{"None", 0, 0, 0, "0 files marked, 0 failed", "0 files checked: 0 ready to cut, 0 with problems"},
                      SummaryCase{"One", 1, 0, 1, "1 file marked, 0 failed", "1 file checked: 0 ready to cut, 1 with problems"},
                      SummaryCase{"Two", 2, 1, 1, "2 files marked, 1 failed", "2 files checked: 1 ready to cut, 1 with problems"}),
    ::orvan::test::CaseName{});

TEST(ConsoleText, FindingLinesSayWarningOnlyForWarnings) {
  Finding problem;
  problem.page = 3;
  problem.text = "a CutContour path is filled, not stroked";
  EXPECT_EQ(FindingLine("a.pdf", problem), "a.pdf: page 3: a CutContour path is filled, not stroked");
  Finding warning = problem;
  warning.warning = true;
  warning.text = "no cut lines on this page";
  EXPECT_EQ(FindingLine("a.pdf", warning), "a.pdf: page 3: warning: no cut lines on this page");
}

TEST(ConsoleText, RepairsAreOneWarningLine) {
  EXPECT_EQ(RepairLine("a.pdf", {}), "");
  EXPECT_EQ(RepairLine("a.pdf", {"bad xref"}), "a.pdf: warning: damaged file, repaired (1 problem, first: bad xref)");
  EXPECT_EQ(RepairLine("a.pdf", {"x", "y"}), "a.pdf: warning: damaged file, repaired (2 problems, first: x)");
}

TEST(ConsoleText, VerdictLineCountsProblemsWarningsPagesAndCutLines) {
  CheckOutcome outcome;
  outcome.pages = 2;
  PageResult first, second;
  first.cutLines = {2, 1, 0, 0};
  second.cutLines = {1, 0, 0, 0};
  Finding warning;
  warning.warning = true;
  second.findings = {warning};
  outcome.results = {first, second};
  EXPECT_EQ(VerdictLine("a.pdf", outcome), "a.pdf: ready to cut, 1 warning, 2 pages, cut lines: 3 CutContour, 1 KissCut");
  outcome.results[0].findings = {Finding{}, Finding{}};
  EXPECT_EQ(VerdictLine("a.pdf", outcome), "a.pdf: 2 problems, 1 warning, 2 pages, cut lines: 3 CutContour, 1 KissCut");
  outcome.error = Error{"not a PDF file"};
  EXPECT_EQ(VerdictLine("a.pdf", outcome), "a.pdf: error: not a PDF file");
}

}  // namespace
}  // namespace orvan::markwell
