// A page's cut plan as shapes to draw, in millimetres with y upward: what the picture shows and in which colours,
// decided once for every way of showing it (the check's SVG files, the window's own drawing).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "findings.h"
#include "page_check.h"

namespace orvan::markwell {

using Rgb = std::uint32_t;  // 0xRRGGBB

struct ShapePaint {
  std::optional<Rgb> fill;   // none: not filled
  double fillOpacity = 1;
  std::optional<Rgb> stroke; // none: no outline
  double strokeWidth = 0;    // millimetres
  std::vector<double> dash;  // dash and gap lengths in millimetres; empty: solid
};

struct PlanShape {
  enum class Kind { Rect, Circle, Path, Text };
  Kind kind = Kind::Rect;
  ShapePaint paint;
  Box box;                                    // Rect
  Point centre;                               // Circle
  double radius = 0;                          //
  std::vector<std::vector<Point>> subpaths;   // Path: each an open polyline, closed by its points
  Point at;                                   // Text: the left end of its baseline
  double size = 0;                            // the font's size in millimetres
  bool bold = false;
  std::string text;                           // UTF-8; its colour is the fill
};

struct CutPlanPicture {
  Box extent;         // what the shapes cover, with a margin
  double lineHeight;  // the height of a line of text that suits the picture's size, for labels and lists
  std::vector<PlanShape> shapes;  // in drawing order
};

// The page, the boxes, where the marks belong with their clean paper, the frame found, the cut lines in their
// spot colours, and every finding circled and numbered from 1 in the order given.
CutPlanPicture DrawCutPlan(const PagePlan& plan, const std::vector<Finding>& findings, double clearanceMm);

// The colours of a finding's circle and number, and of its line in a list.
Rgb FindingMarkColour(const Finding& finding);
Rgb FindingTextColour(const Finding& finding);

}  // namespace orvan::markwell
