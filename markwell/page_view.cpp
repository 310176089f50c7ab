// Rotation and user unit of one page.
#include "page_view.h"

#include <cmath>

namespace orvan::markwell {

PageView ViewOf(int rotate, double userUnit) {
  int turn = rotate % 360;
  if (turn < 0) turn += 360;
  // A /Rotate that is no multiple of 90 is invalid; readers round it down to one.
  turn -= turn % 90;
  const bool usable = std::isfinite(userUnit) && userUnit > 0;
  return {turn, usable ? userUnit : 1.0};
}

Point PageView::toUpright(Point user) const {
  const double x = user.x * userUnit, y = user.y * userUnit;
  switch (rotate) {
    case 90: return {y, -x};
    case 180: return {-x, -y};
    case 270: return {-y, x};
    default: return {x, y};
  }
}

Point PageView::toUser(Point upright) const {
  Point p{};
  switch (rotate) {
    case 90: p = {-upright.y, upright.x}; break;
    case 180: p = {-upright.x, -upright.y}; break;
    case 270: p = {upright.y, -upright.x}; break;
    default: p = upright; break;
  }
  return {p.x / userUnit, p.y / userUnit};
}

Box PageView::toUpright(const Box& user) const {
  const Point a = toUpright(Point{user.llx, user.lly}), b = toUpright(Point{user.urx, user.ury});
  return Normalised(a.x, a.y, b.x, b.y);
}

Box PageView::toUser(const Box& upright) const {
  const Point a = toUser(Point{upright.llx, upright.lly}), b = toUser(Point{upright.urx, upright.ury});
  return Normalised(a.x, a.y, b.x, b.y);
}

}  // namespace orvan::markwell
