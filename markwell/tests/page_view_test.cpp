// A page as a viewer shows it: the turn by /Rotate and the scale by /UserUnit, both ways.
#include <gtest/gtest.h>

#include "case_name.h"
#include "page_view.h"

namespace orvan::markwell {
namespace {

struct ViewCase {
  const char* name;
  int rotate;
  double userUnit;
  Box user;
  Box upright;  // as a viewer shows it, in points
};

class UprightView : public ::testing::TestWithParam<ViewCase> {};

// A page 100 wide and 50 high at the origin, as a viewer turns it clockwise by /Rotate.
TEST_P(UprightView, MatchesTheViewersTurnAndRoundTrips) {
  const auto& c = GetParam();
  const PageView view = ViewOf(c.rotate, c.userUnit);
  EXPECT_EQ(view.toUpright(c.user), c.upright);
  EXPECT_EQ(view.toUser(c.upright), c.user);
  // Turned clockwise: the page's own top edge (y = 50) is on the right of the screen at 90 degrees.
  const Point top = view.toUpright(Point{50, 50});
  const Point bottom = view.toUpright(Point{50, 0});
  if (view.rotate == 90) EXPECT_GT(top.x, bottom.x);
  if (view.rotate == 270) EXPECT_LT(top.x, bottom.x);
  if (view.rotate == 180) EXPECT_LT(top.y, bottom.y);
}

INSTANTIATE_TEST_SUITE_P(Rotations, UprightView,
                         ::testing::Values(ViewCase{"Plain", 0, 1, {0, 0, 100, 50}, {0, 0, 100, 50}},
                                           ViewCase{"Rotate90", 90, 1, {0, 0, 100, 50}, {0, -100, 50, 0}},
                                           ViewCase{"Rotate180", 180, 1, {0, 0, 100, 50}, {-100, -50, 0, 0}},
                                           ViewCase{"Rotate270", 270, 1, {0, 0, 100, 50}, {-50, 0, 0, 100}},
                                           ViewCase{"RotateMinus90", -90, 1, {0, 0, 100, 50}, {-50, 0, 0, 100}},
                                           ViewCase{"Rotate450", 450, 1, {0, 0, 100, 50}, {0, -100, 50, 0}},
                                           ViewCase{"UserUnit2", 0, 2, {0, 0, 100, 50}, {0, 0, 200, 100}},
                                           ViewCase{"UserUnitZeroIgnored", 0, 0, {0, 0, 100, 50}, {0, 0, 100, 50}}),
                         ::orvan::test::CaseName{});

}  // namespace
}  // namespace orvan::markwell
