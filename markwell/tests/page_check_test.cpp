// The check's judgement of one page, fed by the content reader: the frame Markwell draws passes for every span
// at which the frame of frame/ changes its marks, on turned and scaled pages; a frame moved or broken is told
// with the numbers of the geometry; ink is measured to the marks' edges.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_name.h"
#include "frame_spans.h"
#include "illustrator_frame.h"
#include "page_check.h"
#include "pdf_frame.h"

namespace orvan::markwell {
namespace {

double Pt(double mm) { return frame::MmToPoints(mm); }

class Names : public ContentResources {
public:
  const ColourSpace* colourSpace(std::string_view name) override {
    static const ColourSpace cut{ColourSpace::Family::Separation, 1, {"CutContour"}};
    return name == "CC" ? &cut : nullptr;
  }
  const FontMetrics* font(std::string_view) override { return nullptr; }
  const XObject* xobject(std::string_view) override { return nullptr; }
  std::optional<double> lineWidth(std::string_view) override { return std::nullopt; }
  std::optional<Layer> layer(std::string_view name) override {
    if (name == "RM") return Layer{"Regmark", true};
    if (name == "SQ") return Layer{"Cut Out Squares", true};
    return Layer{"Artwork", true};
  }
};

// A page whose content is given, judged as the check judges it.
PageResult Judge(const PageBoxes& boxes, const std::string& content, CheckSettings settings = {}) {
  Names names;
  PageChecker checker(1, {boxes, std::nullopt}, settings);
  ReadContent(content, names, Matrix{}, checker.visibleArea(), checker);
  return checker.finish();
}

std::vector<FindingKind> Kinds(const PageResult& result) {
  std::vector<FindingKind> kinds;
  for (const auto& f : result.findings) kinds.push_back(f.kind);
  return kinds;
}

const Finding* Find(const PageResult& result, FindingKind kind) {
  for (const auto& f : result.findings) {
    if (f.kind == kind) return &f;
  }
  return nullptr;
}

double Number(const Finding& f, const std::string& name) {
  for (const auto& [key, value] : f.numbers) {
    if (key == name) return value;
  }
  ADD_FAILURE() << "no number " << name << " in " << f.text;
  return NAN;
}

// A page holding the artwork box with room for the frame and for a frame moved far.
PageBoxes PageAround(const Box& art, int rotate = 0, double userUnit = 1) {
  PageBoxes boxes;
  const double room = Pt(60) / userUnit;
  boxes.media = {art.llx - room, art.lly - room, art.urx + room, art.ury + room};
  boxes.art = art;
  boxes.rotate = rotate;
  boxes.userUnit = userUnit;
  return boxes;
}

const std::string kCut = "/CC CS 1 SCN 10 10 m 20 10 l 20 20 l h S\n";

struct SpanCase {
  const char* name;
  double widthMm, heightMm;
  int rotate;
  double userUnit;
  bool squares;
};

class MarkwellsOwnFrame : public ::testing::TestWithParam<SpanCase> {};

TEST_P(MarkwellsOwnFrame, PassesTheCheck) {
  const auto& c = GetParam();
  const Box art{0, 0, Pt(c.widthMm) / c.userUnit, Pt(c.heightMm) / c.userUnit};
  const PageBoxes boxes = PageAround(art, c.rotate, c.userUnit);
  const auto frame = DrawFrame(art, ViewOf(boxes), c.squares, LayerNames{"RM", "SQ"});
  ASSERT_EQ(frame.status, frame::FrameStatus::Ok);
  const PageResult result = Judge(boxes, kCut + frame.content);
  EXPECT_TRUE(result.findings.empty()) << result.findings.front().text;
  EXPECT_EQ(result.cutLines.at(0), 1);
}

std::vector<SpanCase> SpanCases() {
  std::vector<SpanCase> rows;
  for (const auto& span : frame::test::kIllustratorThresholds) rows.push_back({span.name, span.widthMm, span.heightMm, 0, 1, false});
  rows.push_back({"Rotate90", 300, 200, 90, 1, false});
  rows.push_back({"Rotate270WithSquares", 300, 200, 270, 1, true});
  rows.push_back({"UserUnit4Rotate180", 800, 500, 180, 4, false});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Spans, MarkwellsOwnFrame, ::testing::ValuesIn(SpanCases()), ::orvan::test::CaseName{});

// The marks the check expects are those frame/ builds: as many, at the same centres.
TEST(ExpectedFrame, HasTheMarksOfTheFrameGeometry) {
  for (const auto& span : frame::test::kIllustratorThresholds) {
    SCOPED_TRACE(span.name);
    const ExpectedFrame expected = ExpectFrame({0, 0, Pt(span.widthMm), Pt(span.heightMm)});
    EXPECT_EQ(expected.marks.size(), static_cast<std::size_t>(2 * span.perColumn + 2 * span.perRow));
    const auto shapes =
        frame::BuildIllustratorFrame<double>(frame::AiRect<double>{0, Pt(span.heightMm), Pt(span.widthMm), 0}, false);
    EXPECT_NEAR(expected.marks.front().x, (shapes.elements.front().rect.left + shapes.elements.front().rect.right) / 2, 1e-9);
    EXPECT_NEAR(expected.inner.llx, -Pt(10), 1e-9);
    EXPECT_NEAR(expected.inner.ury, Pt(span.heightMm + 10), 1e-9);
  }
}

struct MoveCase {
  const char* name;
  double dxMm, dyMm;
};

class MovedFrame : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovedFrame, IsToldByHowMuch) {
  const auto& c = GetParam();
  const Box art{0, 0, Pt(200), Pt(100)};
  const Box moved{Pt(c.dxMm), Pt(c.dyMm), Pt(200 + c.dxMm), Pt(100 + c.dyMm)};
  const PageBoxes boxes = PageAround(art);
  const PageResult result = Judge(boxes, kCut + DrawFrame(moved, PageView{}, false, {"RM", ""}).content);
  const Finding* misplaced = Find(result, FindingKind::FrameMisplaced);
  ASSERT_NE(misplaced, nullptr);
  // Page content carries four decimals of a point, some 0.00004 mm.
  EXPECT_NEAR(Number(*misplaced, "dx_mm"), c.dxMm, 1e-4);
  EXPECT_NEAR(Number(*misplaced, "dy_mm"), c.dyMm, 1e-4);
  EXPECT_NEAR(Number(*misplaced, "offset_mm"), std::hypot(c.dxMm, c.dyMm), 1e-4);
}

// Just beyond the tolerance of 0.05 mm, a millimetre, and far.
INSTANTIATE_TEST_SUITE_P(Moves, MovedFrame,
                         ::testing::Values(MoveCase{"JustBeyondTolerance", 0.06, 0}, MoveCase{"Down", 0, -1},
                                           MoveCase{"Diagonal", 3, -2}, MoveCase{"Far", -40, 25}),
                         ::orvan::test::CaseName{});

TEST(MovedFrame, WithinTheToleranceIsWhereItBelongs) {
  const Box art{0, 0, Pt(200), Pt(100)};
  const Box moved{Pt(0.04), 0, Pt(200.04), Pt(100)};
  EXPECT_EQ(Kinds(Judge(PageAround(art), kCut + DrawFrame(moved, PageView{}, false, {"RM", ""}).content)),
            std::vector<FindingKind>{});
}

// The frame's shapes as found, changed by a row.
struct BrokenCase {
  const char* name;
  void (*change)(std::vector<FoundShape>& shapes, const ExpectedFrame& expected);
  FindingKind kind;
  const char* text;
};

class BrokenFrame : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFrame, IsNamed) {
  const auto& c = GetParam();
  const ExpectedFrame expected = ExpectFrame({0, 0, Pt(200), Pt(100)});
  std::vector<FoundShape> shapes;
  for (const Point& mark : expected.marks) {
    shapes.push_back({FoundShape::Kind::Circle, mark, {mark.x - Pt(2.5), mark.y - Pt(2.5), mark.x + Pt(2.5), mark.y + Pt(2.5)}, true});
  }
  shapes.push_back({FoundShape::Kind::Triangle, expected.triangle, {}, true});
  shapes.push_back({FoundShape::Kind::Rectangle, {}, expected.line, true});
  c.change(shapes, expected);
  const FrameVerdict verdict = MatchFrame(expected, "ArtBox", shapes, {}, MmScale{});
  ASSERT_EQ(verdict.findings.size(), 1u);
  EXPECT_EQ(verdict.findings[0].kind, c.kind);
  EXPECT_NE(verdict.findings[0].text.find(c.text), std::string::npos) << verdict.findings[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, BrokenFrame,
    ::testing::Values(
        BrokenCase{"NoMarks", [](auto& s, const auto&) { s.clear(); }, FindingKind::FrameMissing,
                   "no registration-mark frame (it belongs around the ArtBox)"},
        BrokenCase{"OneMarkOff",
                   [](auto& s, const auto&) { s[1].centre.x += Pt(3); },
                   FindingKind::FrameMisplaced, "1 of 4 marks of the frame around the ArtBox missing or misplaced (4 marks found)"},
        BrokenCase{"OneMarkMissing", [](auto& s, const auto&) { s.erase(s.begin()); }, FindingKind::FrameMisplaced,
                   "1 of 4 marks"},
        BrokenCase{"EachMarkTwice",
                   [](auto& s, const auto&) {
                     const auto copy = s;
                     s.insert(s.end(), copy.begin(), copy.begin() + 4);
                   },
                   FindingKind::FrameRepeated, "drawn 2 times over itself"},
        BrokenCase{"AStrayMark",
                   [](auto& s, const auto& e) { s.push_back({FoundShape::Kind::Circle, {e.marks[0].x, e.marks[0].y - Pt(20)}, {}, true}); },
                   FindingKind::StrayMarks, "1 registration mark belongs to no frame"},
        BrokenCase{"NoTriangle", [](auto& s, const auto&) { s.erase(s.end() - 2); }, FindingKind::FrameIncomplete,
                   "no orientation triangle"},
        BrokenCase{"NoLine", [](auto& s, const auto&) { s.pop_back(); }, FindingKind::FrameIncomplete,
                   "no orientation line"},
        BrokenCase{"OffTheLayer", [](auto& s, const auto&) { s[2].inRegmark = false; },
                   FindingKind::FrameOutsideRegmark, "not on a \"Regmark\" layer"},
        BrokenCase{"MarksOfAnotherSize",
                   [](auto& s, const auto&) {
                     for (std::size_t i = 0; i < 4; ++i) s[i].bounds = {s[i].bounds.llx + 0.5, s[i].bounds.lly + 0.5, s[i].bounds.urx - 0.5, s[i].bounds.ury - 0.5};
                   },
                   FindingKind::FrameMisplaced, "registration marks 4.65 mm across, not 5 mm"}),
    ::orvan::test::CaseName{});

struct InkCase {
  const char* name;
  double gapMm;         // from the mark's edge to the ink
  double clearanceMm;
  bool near;
};

class InkAroundAMark : public ::testing::TestWithParam<InkCase> {};

// A black square to the right of the lowest left mark, gapMm from its edge.
TEST_P(InkAroundAMark, IsMeasuredToTheMarksEdge) {
  const auto& c = GetParam();
  const Box art{0, 0, Pt(200), Pt(100)};
  const double centre = -Pt(12.5);
  const double left = centre + Pt(2.5) + Pt(c.gapMm);
  const std::string square = "0 0 0 1 k " + std::to_string(left) + " " + std::to_string(centre - 5) + " 5 10 re f\n";
  CheckSettings settings;
  settings.clearanceMm = c.clearanceMm;
  const PageResult result =
      Judge(PageAround(art), kCut + square + DrawFrame(art, PageView{}, false, {"RM", ""}).content, settings);
  const Finding* near = Find(result, FindingKind::InkNearMark);
  ASSERT_EQ(near != nullptr, c.near) << (near ? near->text : "");
  if (near) {
    EXPECT_NEAR(Number(*near, "distance_mm"), std::max(0.0, c.gapMm), 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Gaps, InkAroundAMark,
                         ::testing::Values(InkCase{"Touching", -0.5, 2, true}, InkCase{"OneMillimetre", 1, 2, true},
                                           InkCase{"JustOutside", 2.01, 2, false}, InkCase{"WiderClearance", 2.5, 3, true},
                                           InkCase{"NoClearance", 0.01, 0, false}),
                         ::orvan::test::CaseName{});

// A diagonal stroke whose bounding box covers the mark but whose ink passes it by.
TEST(InkAroundAMark, PathsAreMeasuredNotTheirBoxes) {
  const Box art{0, 0, Pt(200), Pt(100)};
  const double c = -Pt(12.5);
  const std::string diagonal = "0 0 0 1 K 0.5 w " + std::to_string(c - Pt(10)) + " " + std::to_string(c + Pt(30)) +
                               " m " + std::to_string(c + Pt(30)) + " " + std::to_string(c - Pt(10)) + " l S\n";
  const PageResult result =
      Judge(PageAround(art), kCut + diagonal + DrawFrame(art, PageView{}, false, {"RM", ""}).content);
  EXPECT_EQ(Find(result, FindingKind::InkNearMark), nullptr);
}

TEST(PageCheck, AMarkSizedCircleInsideTheArtworkIsArtwork) {
  const Box art{0, 0, Pt(200), Pt(100)};
  const auto frame = DrawFrame(art, PageView{}, false, {"RM", ""});
  // The frame's first mark drawn again in the middle of the artwork, outside any layer.
  const auto dot = DrawFrame({Pt(90), Pt(40), Pt(290), Pt(140)}, PageView{}, false, {"Art", ""});
  const std::string firstMark = dot.content.substr(dot.content.find("k\n") + 2, dot.content.find("h f\n") + 4 - dot.content.find("k\n") - 2);
  EXPECT_EQ(Kinds(Judge(PageAround(art), kCut + frame.content + "0 0 0 1 k " + firstMark)), std::vector<FindingKind>{});
}

}  // namespace
}  // namespace orvan::markwell
