// The shapes of a cut plan.
#include "cut_plan_picture.h"

#include <algorithm>

#include "cutter_colours.h"

namespace orvan::markwell {
namespace {

// The screen colour of a cutter colour, from its CMYK percentages.
Rgb ScreenColour(const CutterColour& colour) {
  const auto channel = [&](double ink) {
    return static_cast<Rgb>(255 * (1 - ink / 100) * (1 - colour.black / 100) + 0.5);
  };
  return channel(colour.cyan) << 16 | channel(colour.magenta) << 8 | channel(colour.yellow);
}

ShapePaint Outline(Rgb colour, double width, std::vector<double> dash = {}) {
  return ShapePaint{std::nullopt, 1, colour, width, std::move(dash)};
}

ShapePaint Filled(Rgb colour) { return ShapePaint{colour, 1, std::nullopt, 0, {}}; }

class Shapes {
public:
  void rect(const Box& box, ShapePaint paint) {
    PlanShape& shape = add(PlanShape::Kind::Rect, std::move(paint));
    shape.box = box;
  }
  void circle(Point centre, double radius, ShapePaint paint) {
    PlanShape& shape = add(PlanShape::Kind::Circle, std::move(paint));
    shape.centre = centre;
    shape.radius = radius;
  }
  void path(std::vector<std::vector<Point>> subpaths, ShapePaint paint) {
    PlanShape& shape = add(PlanShape::Kind::Path, std::move(paint));
    shape.subpaths = std::move(subpaths);
  }
  void text(Point at, double size, std::string words, Rgb colour, bool bold = false) {
    PlanShape& shape = add(PlanShape::Kind::Text, Filled(colour));
    shape.at = at;
    shape.size = size;
    shape.text = std::move(words);
    shape.bold = bold;
  }
  std::vector<PlanShape> take() { return std::move(shapes_); }

private:
  PlanShape& add(PlanShape::Kind kind, ShapePaint paint) {
    PlanShape& shape = shapes_.emplace_back();
    shape.kind = kind;
    shape.paint = std::move(paint);
    return shape;
  }
  std::vector<PlanShape> shapes_;
};

}  // namespace

Rgb FindingMarkColour(const Finding& finding) { return finding.warning ? 0xe08000 : 0xe00000; }
Rgb FindingTextColour(const Finding& finding) { return finding.warning ? 0xa05000 : 0xc00000; }

CutPlanPicture DrawCutPlan(const PagePlan& plan, const std::vector<Finding>& findings, double clearanceMm) {
  // The picture shows the page, the frame and the cut lines wherever they lie, and a margin.
  Box extent = Union(plan.shown, plan.media);
  const auto around = [&](Point p, double r) { extent = Union(extent, {p.x - r, p.y - r, p.x + r, p.y + r}); };
  for (const Point& p : plan.frameMarks) around(p, 5);
  for (const auto& shape : plan.frameShapes) {
    for (const Point& p : shape) around(p, 0);
  }
  for (const auto& line : plan.cutLines) {
    for (const auto& points : line.subpaths) {
      for (const Point& p : points) around(p, 0);
    }
  }
  for (const auto& finding : findings) {
    for (const Point& p : finding.places) around(p, 5);
  }
  if (plan.inner) extent = Union(extent, *plan.inner);
  extent = {extent.llx - 10, extent.lly - 10, extent.urx + 10, extent.ury + 10};
  const double lineHeight = std::max(4.0, extent.width() / 90);

  Shapes draw;
  draw.rect(plan.shown, ShapePaint{0xffffff, 1, 0x808080, 0.3, {}});
  if (!(plan.media == plan.shown)) draw.rect(plan.media, Outline(0xa0a0a0, 0.2, {2, 1}));
  if (plan.artwork) {
    draw.rect(*plan.artwork, Outline(0x2060c0, 0.3, {3, 1.5}));
    draw.text({plan.artwork->llx + 1, plan.artwork->ury - lineHeight}, lineHeight * 0.8, plan.artworkName, 0x2060c0);
  }
  if (plan.inner) draw.rect(*plan.inner, Outline(0x60a060, 0.2, {1, 1}));
  // Where the frame belongs: each mark's outline and the clean paper around it.
  for (const Point& mark : plan.frameMarks) {
    draw.circle(mark, 2.5 + clearanceMm, Outline(0xc0c0c0, 0.2, {0.8, 0.8}));
    draw.circle(mark, 2.5, Outline(0x606060, 0.2));
  }
  for (const auto& shape : plan.frameShapes) draw.path({shape}, Filled(0x000000));
  const auto colours = CutterColours();
  for (const auto& line : plan.cutLines) {
    const Rgb colour = ScreenColour(colours[static_cast<std::size_t>(line.colour)]);
    draw.path(line.subpaths, line.filled ? ShapePaint{colour, 0.4, colour, 0.4, {}} : Outline(colour, 0.5));
  }
  // Every finding circled and numbered; whoever shows the picture lists what each number means.
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Rgb colour = FindingMarkColour(findings[i]);
    for (const Point& p : findings[i].places) {
      draw.circle(p, 4, Outline(colour, 0.6));
      draw.text({p.x + 4, p.y + 3}, lineHeight, std::to_string(i + 1), colour, true);
    }
  }
  return CutPlanPicture{extent, lineHeight, draw.take()};
}

}  // namespace orvan::markwell
