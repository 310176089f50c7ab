// The frame as page content: read back as a PDF reader would (paths, fill colour, marked-content layers) and
// compared in millimetres with the worked layout of the Illustrator frame, on upright, rotated and scaled pages.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_name.h"
#include "pdf_frame.h"
#include "viewer_turn.h"

namespace orvan::markwell {
namespace {

constexpr double kMmPerPoint = 0.3528;

struct Path {
  std::string layer;      // name of the enclosing /OC marked content
  std::string fillColour; // operands of the last k operator
  std::vector<Point> points;
  std::string painting;   // the operator that painted it
};

// A content reader for what DrawFrame writes: numbers, names and operators.
std::vector<Path> ReadPaths(const std::string& content, int* unbalanced) {
  std::istringstream in(content);
  std::vector<std::string> operands;
  std::vector<Path> paths;
  Path current;
  std::string layer, colour;
  int depth = 0;
  for (std::string token; in >> token;) {
    const bool number = std::isdigit(static_cast<unsigned char>(token.back())) != 0;
    if (number || token[0] == '/') {
      operands.push_back(token);
      continue;
    }
    if (token == "q") ++depth;
    if (token == "Q") --depth;
    if (token == "BDC") layer = operands.size() == 2 && operands[0] == "/OC" ? operands[1].substr(1) : "?";
    if (token == "EMC") layer.clear();
    if (token == "k") {
      colour.clear();
      for (auto& o : operands) colour += o + " ";
    }
    if (token == "m" || token == "l" || token == "c") {
      for (std::size_t i = 0; i + 1 < operands.size(); i += 2)
        current.points.push_back({std::stod(operands[i]), std::stod(operands[i + 1])});
    }
    if (token == "f" || token == "F" || token == "f*" || token == "S" || token == "B") {
      current.layer = layer;
      current.fillColour = colour;
      current.painting = token;
      paths.push_back(current);
      current = Path{};
    }
    operands.clear();
  }
  *unbalanced = depth;
  return paths;
}

struct MmBox {
  double left, bottom, right, top;
};

// A viewer turns the page clockwise by /Rotate and scales it by /UserUnit: page space to upright millimetres.
Point UprightMm(Point p, int rotate, double userUnit) {
  const Point upright = test::ViewerUpright(p, rotate, userUnit);
  return {upright.x * kMmPerPoint, upright.y * kMmPerPoint};
}

MmBox BoundsMm(const std::vector<Point>& points, int rotate, double userUnit, Point origin) {
  MmBox b{1e300, 1e300, -1e300, -1e300};
  for (const Point& p : points) {
    const Point u = UprightMm(p, rotate, userUnit);
    b = {std::min(b.left, u.x - origin.x), std::min(b.bottom, u.y - origin.y), std::max(b.right, u.x - origin.x),
         std::max(b.top, u.y - origin.y)};
  }
  return b;
}

struct SetUp {
  const char* name;
  int rotate;
  double userUnit;
  Box artwork;  // page space; 200 x 100 mm as the viewer shows it
};

constexpr double U(double mm) { return mm / kMmPerPoint; }

class FrameOnPage : public ::testing::TestWithParam<SetUp> {};

// Worked layout for artwork 200 mm wide and 100 mm high, relative to its bottom-left corner as shown.
TEST_P(FrameOnPage, DrawsTheWorkedLayoutAroundTheArtworkAsShown) {
  const auto& c = GetParam();
  const PageView view = ViewOf(PageBoxes{c.artwork, {}, {}, {}, {}, c.rotate, c.userUnit});
  const auto frame = DrawFrame(c.artwork, view, false, {"RM", "CS"});
  ASSERT_EQ(frame.status, frame::FrameStatus::Ok);
  int unbalanced = 0;
  const auto paths = ReadPaths(frame.content, &unbalanced);
  EXPECT_EQ(unbalanced, 0);

  const MmBox art = BoundsMm({{c.artwork.llx, c.artwork.lly}, {c.artwork.urx, c.artwork.ury}}, c.rotate,
                             c.userUnit, {0, 0});
  ASSERT_NEAR(art.right - art.left, 200, 1e-6);
  ASSERT_NEAR(art.top - art.bottom, 100, 1e-6);
  const Point origin{art.left, art.bottom};

  // Four marks, the triangle, the line; every one filled black on the Regmark layer.
  ASSERT_EQ(paths.size(), 6u);
  for (const auto& path : paths) {
    EXPECT_EQ(path.layer, "RM");
    EXPECT_EQ(path.fillColour, "0 0 0 1 ");
    EXPECT_EQ(path.painting, "f");
  }
  const MmBox marks[] = {{-15, -15, -10, -10}, {210, 0, 215, 5}, {-15, 95, -10, 100}, {210, 110, 215, 115}};
  for (int i = 0; i < 4; ++i) {
    const MmBox got = BoundsMm(paths[i].points, c.rotate, c.userUnit, origin);
    EXPECT_NEAR(got.left, marks[i].left, 1e-3) << "mark " << i;
    EXPECT_NEAR(got.bottom, marks[i].bottom, 1e-3) << "mark " << i;
    EXPECT_NEAR(got.right, marks[i].right, 1e-3) << "mark " << i;
    EXPECT_NEAR(got.top, marks[i].top, 1e-3) << "mark " << i;
    // A circle: every on-curve point lies 2.5 mm from the centre.
    const double cx = (got.left + got.right) / 2, cy = (got.bottom + got.top) / 2;
    for (std::size_t k = 0; k < paths[i].points.size(); k += 3) {
      const Point p = UprightMm(paths[i].points[k], c.rotate, c.userUnit);
      EXPECT_NEAR(std::hypot(p.x - origin.x - cx, p.y - origin.y - cy), 2.5, 1e-3);
    }
  }
  // Triangle: three corners 2.5 mm from (-5, -12.5).
  ASSERT_EQ(paths[4].points.size(), 3u);
  for (const Point& corner : paths[4].points) {
    const Point p = UprightMm(corner, c.rotate, c.userUnit);
    EXPECT_NEAR(std::hypot(p.x - origin.x + 5, p.y - origin.y + 12.5), 2.5, 1e-3);
  }
  const MmBox line = BoundsMm(paths[5].points, c.rotate, c.userUnit, origin);
  EXPECT_NEAR(line.left, -5, 1e-3);
  EXPECT_NEAR(line.right, 90, 1e-3);
  EXPECT_NEAR(line.bottom, -13, 1e-3);
  EXPECT_NEAR(line.top, -12, 1e-3);

  // The bounds hold every shape and nothing more: the outer mark edges, 15 mm out.
  const MmBox bounds = BoundsMm({{frame.bounds.llx, frame.bounds.lly}, {frame.bounds.urx, frame.bounds.ury}},
                                c.rotate, c.userUnit, origin);
  EXPECT_NEAR(bounds.left, -15, 1e-3);
  EXPECT_NEAR(bounds.bottom, -15, 1e-3);
  EXPECT_NEAR(bounds.right, 215, 1e-3);
  EXPECT_NEAR(bounds.top, 115, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, FrameOnPage,
    ::testing::Values(SetUp{"Upright", 0, 1, {100, 50, 100 + U(200), 50 + U(100)}},
                      SetUp{"Rotate90", 90, 1, {0, 0, U(100), U(200)}},
                      SetUp{"Rotate180", 180, 1, {-20, 30, -20 + U(200), 30 + U(100)}},
                      SetUp{"Rotate270", 270, 1, {10, 10, 10 + U(100), 10 + U(200)}},
                      SetUp{"UserUnit3", 0, 3, {0, 0, U(200) / 3, U(100) / 3}},
                      SetUp{"UserUnit2Rotate90", 90, 2, {5, 5, 5 + U(50), 5 + U(100)}},
                      // A unit of 5000 points: four decimals of a unit would put marks a tenth of a millimetre off.
                      SetUp{"UserUnit5000", 0, 5000, {1, 1, 1 + U(200) / 5000, 1 + U(100) / 5000}}),
    ::orvan::test::CaseName{});

TEST(FrameOnPage, SquaresLieExactlyOnTheMarksOnTheirOwnLayerAbove) {
  const auto frame = DrawFrame({0, 0, U(200), U(100)}, PageView{}, true, {"RM", "CS"});
  int unbalanced = 0;
  const auto paths = ReadPaths(frame.content, &unbalanced);
  std::vector<MmBox> marks, squares;
  bool squaresStarted = false;
  for (const auto& path : paths) {
    if (path.layer == "CS") {
      squaresStarted = true;
      squares.push_back(BoundsMm(path.points, 0, 1, {0, 0}));
      EXPECT_EQ(path.points.size(), 4u);
      EXPECT_EQ(path.fillColour, "0 0 0 1 ");
    } else {
      EXPECT_FALSE(squaresStarted) << "the squares' layer is drawn last, above the marks";
      if (path.points.size() == 13) marks.push_back(BoundsMm(path.points, 0, 1, {0, 0}));
    }
  }
  ASSERT_EQ(marks.size(), 4u);
  ASSERT_EQ(squares.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(squares[i].left, marks[i].left, 1e-3);
    EXPECT_NEAR(squares[i].bottom, marks[i].bottom, 1e-3);
    EXPECT_NEAR(squares[i].right, marks[i].right, 1e-3);
    EXPECT_NEAR(squares[i].top, marks[i].top, 1e-3);
  }
}

TEST(FrameOnPage, RefusesWhatTheFrameRefuses) {
  EXPECT_EQ(DrawFrame({0, 0, 1e300, 1e300}, PageView{}, false, {"RM", ""}).status, frame::FrameStatus::TooLarge);
  EXPECT_EQ(DrawFrame({0, 0, INFINITY, 10}, PageView{}, false, {"RM", ""}).status, frame::FrameStatus::NotFinite);
}

}  // namespace
}  // namespace orvan::markwell
