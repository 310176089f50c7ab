// A page as a viewer shows it: turned clockwise by its /Rotate and scaled by its /UserUnit into upright points,
// the space the frame is built in. No PDF library here.
#pragma once

#include "geometry.h"

namespace orvan::markwell {

// Page space <-> the page as a viewer shows it, upright, in points. Both are exact inverses for rotations by
// multiples of 90 degrees.
struct PageView {
  int rotate = 0;  // normalised to 0, 90, 180 or 270 (clockwise, as /Rotate turns the page on screen)
  double userUnit = 1.0;
  Point toUpright(Point user) const;
  Point toUser(Point upright) const;
  Box toUpright(const Box& user) const;
  Box toUser(const Box& upright) const;
};

// rotate: /Rotate as written (any multiple of 90, also negative); userUnit: /UserUnit, points per unit.
PageView ViewOf(int rotate, double userUnit);

}  // namespace orvan::markwell
