// markwell --check end to end, natively and under Wine: one row per kind of finding on a small PDF made here
// (marked by the program first where the row needs a frame), with its line, its exit status and its entry in
// the JSON; the pictures; several files with the closing line; and the options a user may get wrong.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "case_name.h"
#include "illustrator_frame.h"
#include "markwell_run.h"

namespace fs = std::filesystem;

namespace orvan::markwell {
namespace {

using test::Outcome;
using test::ReadAll;
using test::SamplePage;

double Pt(double mm) { return frame::MmToPoints(mm); }

class Check : public test::ProgramTest {};

struct CheckCase {
  const char* name;
  SamplePage page;
  bool marked;                            // marked by the program before the check
  std::vector<std::string> markOptions;
  std::vector<std::string> checkOptions;
  int status;
  const char* line;  // what the page's line says
  const char* kind;  // the finding's kind in the JSON; empty for none
};

class CheckRow : public Check, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckRow, FindsWhatIsWrongAndSaysSo) {
  const auto& c = GetParam();
  fs::path input = Sample("page.pdf", {c.page});
  if (c.marked) {
    std::vector<std::string> args = c.markOptions;
    args.push_back(Arg(input));
    const Outcome marking = Run(args);
    ASSERT_EQ(marking.status, 0) << marking.err;
    input = dir_ / "page-marks.pdf";
  }
  std::vector<std::string> args{"--check", "--json", Arg(dir_ / "check.json")};
  args.insert(args.end(), c.checkOptions.begin(), c.checkOptions.end());
  args.push_back(Arg(input));
  const Outcome run = Run(args);
  EXPECT_EQ(run.status, c.status) << run.out << run.err;
  if (std::string(c.line).empty()) {
    EXPECT_EQ(run.out.find(": page 1: "), std::string::npos) << run.out;
  } else {
    EXPECT_NE(run.out.find(Arg(input) + ": page 1: " + c.line), std::string::npos) << run.out;
  }
  EXPECT_NE(run.out.find(c.status == 0 ? "1 file checked: 1 ready to cut, 0 with problems"
                                       : "1 file checked: 0 ready to cut, 1 with problems"),
            std::string::npos)
      << run.out;

  const auto json = nlohmann::json::parse(ReadAll(dir_ / "check.json"));
  ASSERT_EQ(json["files"].size(), 1u);
  EXPECT_EQ(json["files"][0]["ready"], c.status == 0);
  bool found = std::string(c.kind).empty();
  for (const auto& finding : json["files"][0]["findings"]) {
    if (finding["kind"] == c.kind) found = true;
    EXPECT_EQ(finding["page"], 1);
  }
  EXPECT_TRUE(found) << c.kind << " not in " << json.dump(1);
}

SamplePage With(void (*change)(SamplePage&)) {
  SamplePage page;
  change(page);
  return page;
}

const std::string kCutLine = "/CC CS 1 SCN 0.5 w 100 100 200 300 re S";

// The A4 page's lowest left mark, where the frame around its media box puts it: centred 12.5 mm left of and
// below the corner. The black square ends 1 mm from its edge.
std::string InkBesideTheMark() {
  const double centre = -Pt(12.5), edge = centre + Pt(2.5) + Pt(1);
  return kCutLine + " 0 0 0 1 k " + std::to_string(edge) + " " + std::to_string(centre - 5) + " 10 10 re f";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CheckRow,
    ::testing::Values(
        CheckCase{"MarkedWithACutLine", With([](SamplePage& p) { p.extra = kCutLine; }), true, {}, {}, 0,
                  "", ""},
        CheckCase{"MarkedWithoutCutLines", SamplePage{}, true, {}, {}, 0, "warning: no cut lines on this page",
                  "no-cut-lines"},
        CheckCase{"FrameMissing", With([](SamplePage& p) { p.extra = kCutLine; }), false, {}, {}, 1,
                  "no registration-mark frame (it belongs around the MediaBox)", "frame-missing"},
        CheckCase{"FrameMisplaced",
                  With([](SamplePage& p) {
                    p.extra = kCutLine;
                    p.frameAround = Box{Pt(3), -Pt(2), 595 + Pt(3), 842 - Pt(2)};
                  }),
                  false, {}, {}, 1, "the frame lies 3.61 mm from where it belongs around the MediaBox (3 mm right, 2 mm down)",
                  "frame-misplaced"},
        CheckCase{"FrameAroundAnotherBox",
                  With([](SamplePage& p) {
                    p.extra = kCutLine;
                    p.art = Box{40, 50, 500, 700};
                    p.trim = Box{20, 20, 575, 822};
                  }),
                  true, {"--box", "trim"}, {}, 1, "the frame goes around the TrimBox, not the ArtBox (check with --box trim)",
                  "frame-misplaced"},
        CheckCase{"SameBoxPasses",
                  With([](SamplePage& p) {
                    p.extra = kCutLine;
                    p.art = Box{40, 50, 500, 700};
                    p.trim = Box{20, 20, 575, 822};
                  }),
                  true, {"--box", "trim"}, {"--box", "trim"}, 0, "", ""},
        CheckCase{"FrameDrawnTwice",
                  With([](SamplePage& p) {
                    p.extra = kCutLine;
                    p.frameAround = Box{0, 0, 595, 842};
                  }),
                  true, {}, {}, 1, "the frame is drawn 2 times over itself", "frame-repeated"},
        CheckCase{"SecondFrame",
                  With([](SamplePage& p) {
                    p.extra = kCutLine;
                    p.frameAround = Box{Pt(3), 0, 595 + Pt(3), 842};
                  }),
                  true, {}, {}, 1, "a second frame is drawn 3 mm from the one around the MediaBox", "frame-repeated"},
        CheckCase{"FrameOffRegmark",
                  With([](SamplePage& p) {
                    p.extra = kCutLine;
                    p.frameAround = Box{0, 0, 595, 842};
                    p.frameOnRegmark = false;
                  }),
                  false, {}, {}, 1, "the registration marks are not on a \"Regmark\" layer", "frame-outside-regmark"},
        CheckCase{"CutLineFilled", With([](SamplePage& p) { p.extra = "/CC cs 1 scn 100 100 50 50 re f"; }), true, {},
                  {}, 1, "a CutContour path is filled, not stroked", "cut-line-filled"},
        CheckCase{"CutLineTint", With([](SamplePage& p) { p.extra = "/KC CS 0.5 SCN 100 100 m 200 100 l S"; }), true,
                  {}, {}, 1, "a KissCut line is at 50 % tint, not 100 %", "cut-line-tint"},
        CheckCase{"CutContourOpen", With([](SamplePage& p) { p.extra = "/CC CS 1 SCN 100 100 m 200 100 l 200 200 l S"; }),
                  true, {}, {}, 1, "an open CutContour path: its ends lie 49.89 mm apart", "cut-contour-open"},
        CheckCase{"CutLineBeyondTheMarks", With([](SamplePage& p) { p.extra = "/PF CS 1 SCN -50 400 m 100 400 l S"; }),
                  true, {}, {}, 1, "a Perforation line reaches 7.64 mm beyond the marks' inner edges",
                  "cut-line-outside"},
        CheckCase{"InkNearAMark", With([](SamplePage& p) { p.extra = InkBesideTheMark(); }), true, {}, {}, 1,
                  "ink 1 mm from the registration mark at", "ink-near-mark"},
        CheckCase{"SmallerClearance", With([](SamplePage& p) { p.extra = InkBesideTheMark(); }), true, {},
                  {"--clearance", "0.5"}, 0, "", ""},
        CheckCase{"InkBeyondThePageEdgeBeforeMarking",
                  With([](SamplePage& p) { p.extra = InkBesideTheMark(); }), false, {}, {}, 1,
                  "ink 1 mm from the registration mark at", "ink-near-mark"},
        CheckCase{"CutLineInATransformedForm",
                  With([](SamplePage& p) {
                    p.form = "/KC CS 1 SCN 0 0 m 50 0 l S";
                    p.formMatrix = {2, 0, 0, 2, -100, 400};
                    p.extra = "/Fm Do";
                  }),
                  true, {}, {}, 1, "a KissCut line reaches 25.28 mm beyond the marks' inner edges", "cut-line-outside"},
        CheckCase{"CutLineInAnAnnotation",
                  With([](SamplePage& p) { p.annotation = "/CC CS 1 SCN 0 0 m 50 0 l 50 20 l S"; }), true, {}, {}, 1,
                  "an open CutContour path: its ends lie 19 mm apart", "cut-contour-open"},
        CheckCase{"SpotNamedNearlyLikeACutterColour",
                  With([](SamplePage& p) { p.extra = kCutLine + " /XX CS 1 SCN 100 100 50 50 re S"; }), true, {}, {},
                  0, "warning: spot colour \"cutcontour\" is no colour of the cutter; it reads \"CutContour\" only",
                  "spot-name"},
        CheckCase{"UndecodableContent", With([](SamplePage& p) { p.undecodable = true; }), false, {}, {}, 1,
                  "content that cannot be read (errors while decoding content stream", "content-unreadable"},
        CheckCase{"ArtBoxWithoutArea",
                  With([](SamplePage& p) {
                    p.extra = kCutLine;
                    p.art = Box{200, 300, 200, 300};
                  }),
                  true, {}, {}, 0, "warning: the ArtBox has no area; the frame goes around the MediaBox",
                  "box-skipped"}),
    ::orvan::test::CaseName{});

TEST_F(Check, EveryFileSaysWhetherItIsReadyAndTheClosingLineCountsThem) {
  SamplePage cut;
  cut.extra = kCutLine;
  const fs::path ready = Sample("ready.pdf", {cut, cut});
  ASSERT_EQ(Run({Arg(ready)}).status, 0);
  const fs::path unmarked = Sample("unmarked.pdf", {cut});
  const fs::path text = dir_ / "notes.pdf";
  std::ofstream(text) << "just some notes\n";
  const Outcome run = Run({"--check", Arg(dir_ / "ready-marks.pdf"), Arg(unmarked), Arg(text)});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find(Arg(dir_ / "ready-marks.pdf") + ": ready to cut, 2 pages, cut lines: 2 CutContour"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find(Arg(dir_ / "ready-marks.pdf") + ": page"), std::string::npos) << "a sound page got a line";
  EXPECT_NE(run.out.find(Arg(unmarked) + ": 1 problem, 1 page, cut lines: 1 CutContour"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(Arg(text) + ": error: not a PDF file"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("3 files checked: 1 ready to cut, 2 with problems"), std::string::npos) << run.out;
  EXPECT_FALSE(fs::exists(dir_ / "unmarked-marks.pdf")) << "the check wrote a PDF";
  EXPECT_EQ(run.out.find("damaged"), std::string::npos) << "sound files were taken for repaired ones";

  const Outcome one = Run({"--check", Arg(dir_ / "ready-marks.pdf")});
  EXPECT_EQ(one.status, 0);
  EXPECT_NE(one.out.find("1 file checked: 1 ready to cut, 0 with problems"), std::string::npos) << one.out;
}

// Each page's picture shows the page, the frame's marks and the cut lines, and circles each finding; pictures
// and findings keep the file's name as Explorer hands it over.
TEST_F(Check, PicturesOfEachPage) {
  SamplePage problems;
  problems.extra = "/CC CS 1 SCN 100 100 m 200 100 l 200 200 l S /KC cs 1 scn 300 300 40 40 re f";
  const std::string name = "\xc3\x89tiquette \xc3\xa9t\xc3\xa9";
  const fs::path input = Sample(name + ".pdf", {SamplePage{}, problems});
  ASSERT_EQ(Run({Arg(input)}).status, 0);
  const fs::path marked = dir_ / (name + "-marks.pdf");
  const Outcome run = Run({"--check", "--svg", Arg(dir_ / "pictures"), "--json", Arg(dir_ / (name + ".json")), Arg(marked)});
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find(Arg(marked) + ": page 2: an open CutContour path"), std::string::npos) << run.out;
  for (const std::string page : {"-marks-page-1.svg", "-marks-page-2.svg"}) {
    const fs::path svg = dir_ / "pictures" / (name + page);
    ASSERT_TRUE(fs::exists(svg)) << page;
    const std::string picture = ReadAll(svg);
    EXPECT_EQ(picture.rfind("<?xml", 0), 0u);
    EXPECT_EQ(test::RenderSvg(svg, dir_ / (page + ".png")), 0) << page << " does not render";
  }
  const std::string second = ReadAll(dir_ / "pictures" / (name + "-marks-page-2.svg"));
  EXPECT_NE(second.find("an open CutContour path"), std::string::npos);
  EXPECT_NE(second.find("a KissCut path is filled, not stroked"), std::string::npos);
  EXPECT_NE(second.find("stroke=\"#ff00ff\""), std::string::npos) << "CutContour drawn in its own colour";
  const auto json = nlohmann::json::parse(ReadAll(dir_ / (name + ".json")));
  EXPECT_EQ(json["files"][0]["file"], Arg(marked));
  EXPECT_EQ(json["files"][0]["cut_lines"]["CutContour"], 1);
  EXPECT_EQ(json["summary"]["with_problems"], 1);
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

class CheckUsage : public Check, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CheckUsage, IsRefusedWithItsReason) {
  const auto& c = GetParam();
  const Outcome run = Run(c.args);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Options, CheckUsage,
    ::testing::Values(UsageCase{"MarkingOptionWithCheck", {"--check", "--squares", "a.pdf"}, "--squares is for marking"},
                      UsageCase{"CheckOptionWithoutCheck", {"--json", "x.json", "a.pdf"}, "--json goes with --check"},
                      UsageCase{"ClearanceNotANumber", {"--check", "--clearance", "two", "a.pdf"}, "--clearance"},
                      UsageCase{"NoInput", {"--check"}, "no input file"}),
    ::orvan::test::CaseName{});

}  // namespace
}  // namespace orvan::markwell
