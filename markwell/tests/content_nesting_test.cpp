// The q/Q nesting of page content as a reader's tokenizer sees it: operators count, while q and Q bytes
// inside strings, comments, names, longer words and inline image data do not.
#include <string>

#include <gtest/gtest.h>

#include "case_name.h"
#include "content_nesting.h"

namespace orvan::markwell {
namespace {

struct NestingCase {
  const char* name;
  std::string content;
  int lowest, depth;
};

class ContentNesting : public ::testing::TestWithParam<NestingCase> {};

TEST_P(ContentNesting, CountsOnlyTheOperators) {
  const auto& c = GetParam();
  const Nesting nesting = ScanNesting(c.content);
  EXPECT_EQ(nesting.lowest, c.lowest);
  EXPECT_EQ(nesting.depth, c.depth);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, ContentNesting,
    ::testing::Values(
        NestingCase{"Empty", "", 0, 0},
        NestingCase{"Balanced", "q 1 0 0 1 5 5 cm q 0 g Q Q", 0, 0},
        NestingCase{"NoWhiteSpaceAroundOperators", "q[1 2]0 d/GS1 gs(x)Tj<</A 1>>BDC EMC Q", 0, 0},
        NestingCase{"RestoresBeforeSaving", "Q Q 2 0 0 2 0 0 cm q", -2, -1},
        NestingCase{"LeavesStatesSaved", "q q 1 g q Q", 0, 2},
        NestingCase{"DipsThenRecovers", "q Q Q q q q", -1, 2},
        NestingCase{"StringWithParenthesesAndEscapes", "BT (Q (q) \\) Q \\( q) Tj ET q", 0, 1},
        NestingCase{"StringEndingInBackslash", "(Q\\", 0, 0},
        NestingCase{"HexString", "<51 71> Tj <<>> Q", -1, -1},
        NestingCase{"Comment", "% Q Q Q\rq %q\nQ", 0, 0},
        NestingCase{"NamesAndLongerWords", "/q /Q gs Qq qQ 1q q", 0, 1},
        NestingCase{"InlineImageData", "q BI /W 2 /H 1 /BPC 8 /CS /G ID Q\nQ EI Q", 0, 0},
        NestingCase{"InlineImageDataWithEIInside", "BI /W 4 /H 1 ID QEIQ xEI\nQ EI\nq", 0, 1},
        NestingCase{"InlineImageRunningToTheEnd", "q BI ID Q Q Q", 0, 1},
        NestingCase{"ContentStreamsJoined", "q 0 g\nQ\nQ\n", -1, -1}),
    ::orvan::test::CaseName{});

}  // namespace
}  // namespace orvan::markwell
