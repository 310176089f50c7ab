// How a viewer shows a page: turned clockwise by /Rotate and scaled by /UserUnit, in points, independent of
// the program's own transform so that the tests check it.
#pragma once

#include "page_boxes.h"

namespace orvan::markwell::test {

inline Point ViewerUpright(Point p, int rotate, double userUnit) {
  const double x = p.x * userUnit, y = p.y * userUnit;
  switch (((rotate % 360) + 360) % 360) {
    case 90: return {y, -x};
    case 180: return {-x, -y};
    case 270: return {-y, x};
    default: return {x, y};
  }
}

}  // namespace orvan::markwell::test
