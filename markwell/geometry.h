// Plain geometry of PDF pages: rectangles, points and the affine matrices of content streams. No PDF library here.
#pragma once

#include <algorithm>
#include <limits>
#include <span>

namespace orvan::markwell {

// A rectangle (PDF user units, y upward), normalised: ll <= ur.
struct Box {
  double llx = 0, lly = 0, urx = 0, ury = 0;
  double width() const { return urx - llx; }
  double height() const { return ury - lly; }
  bool operator==(const Box&) const = default;
};

// Normalises a box as a PDF reader does (the corners may be given in any order).
inline Box Normalised(double x0, double y0, double x1, double y1) {
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// Where a union of bounds starts: it holds nothing, so the first box joined to it is the union.
inline constexpr Box kNoBounds{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};

inline Box Union(const Box& a, const Box& b) {
  return {std::min(a.llx, b.llx), std::min(a.lly, b.lly), std::max(a.urx, b.urx), std::max(a.ury, b.ury)};
}

// Empty (ll > ur) when they do not meet.
inline Box Intersection(const Box& a, const Box& b) {
  return {std::max(a.llx, b.llx), std::max(a.lly, b.lly), std::min(a.urx, b.urx), std::min(a.ury, b.ury)};
}

struct Point {
  double x = 0, y = 0;
};

// [a b c d e f] as PDF writes it: x' = a x + c y + e, y' = b x + d y + f.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // This matrix first, then outer: what "cm" does with outer as the current matrix.
  Matrix then(const Matrix& outer) const {
    return {a * outer.a + b * outer.c,           a * outer.b + b * outer.d,
            c * outer.a + d * outer.c,           c * outer.b + d * outer.d,
            e * outer.a + f * outer.c + outer.e, e * outer.b + f * outer.d + outer.f};
  }
};

// kNoBounds for no points.
inline Box BoundsOf(std::span<const Point> points) {
  Box b = kNoBounds;
  for (const Point& p : points) b = Union(b, {p.x, p.y, p.x, p.y});
  return b;
}

// The bounds of a box carried through a matrix.
inline Box Through(const Matrix& m, const Box& box) {
  const Point corners[] = {m.apply({box.llx, box.lly}), m.apply({box.urx, box.lly}), m.apply({box.urx, box.ury}),
                           m.apply({box.llx, box.ury})};
  return BoundsOf(corners);
}

}  // namespace orvan::markwell
