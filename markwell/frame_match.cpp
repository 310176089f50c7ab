// The expected frame from frame/'s geometry, and the comparison with what a page holds.
#include "frame_match.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "illustrator_frame.h"

namespace orvan::markwell {
namespace {

double Pt(double mm) { return frame::MmToPoints(mm); }

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The found circles in cells of a grid, so that those near a place are found without looking at all: a frame
// of a large sheet in a large user unit has tens of thousands of marks, most of them in two columns.
class CircleIndex {
public:
  CircleIndex(std::span<const FoundShape> found, double tolerance) : found_(found), cell_(2 * tolerance) {
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (found[i].kind != FoundShape::Kind::Circle) continue;
      order_.push_back(i);
      cells_[Key(Cell(found[i].centre.x), Cell(found[i].centre.y))].push_back(i);
    }
  }

  // Indices into found of the circles within the tolerance of a place (a tolerance no larger than the index's).
  std::vector<std::size_t> at(Point centre, double tolerance) const {
    std::vector<std::size_t> near;
    visit(centre, tolerance, [&](std::size_t i) {
      near.push_back(i);
      return false;
    });
    return near;
  }

  bool any(Point centre, double tolerance) const {
    return visit(centre, tolerance, [](std::size_t) { return true; });
  }

  const std::vector<std::size_t>& circles() const { return order_; }
  const FoundShape& operator[](std::size_t i) const { return found_[i]; }

private:
  long long Cell(double v) const { return static_cast<long long>(std::floor(v / cell_)); }
  static long long Key(long long x, long long y) { return x * 1000003 + y; }

  // Calls found for each circle within the tolerance until it returns true; whether it did.
  template <class Found>
  bool visit(Point centre, double tolerance, Found found) const {
    if (!(std::abs(centre.x) < 1e15 && std::abs(centre.y) < 1e15)) return false;
    const long long cx = Cell(centre.x), cy = Cell(centre.y);
    for (long long x = cx - 1; x <= cx + 1; ++x) {
      for (long long y = cy - 1; y <= cy + 1; ++y) {
        const auto cell = cells_.find(Key(x, y));
        if (cell == cells_.end()) continue;
        for (std::size_t i : cell->second) {
          if (Distance(found_[i].centre, centre) <= tolerance && found(i)) return true;
        }
      }
    }
    return false;
  }

  std::span<const FoundShape> found_;
  double cell_;
  std::vector<std::size_t> order_;
  std::unordered_map<long long, std::vector<std::size_t>> cells_;
};

// How many of the expected marks have a found circle once shifted by offset; counting stops once more than
// allowedMisses marks have none.
std::size_t MarksFitting(const ExpectedFrame& expected, const CircleIndex& circles, Point offset, double tolerance,
                         std::size_t allowedMisses = SIZE_MAX) {
  std::size_t fitting = 0, misses = 0;
  for (const Point& mark : expected.marks) {
    if (circles.any({mark.x + offset.x, mark.y + offset.y}, tolerance)) {
      ++fitting;
    } else if (++misses > allowedMisses) {
      break;
    }
  }
  return fitting;
}

// The shift that lays the most expected marks onto found circles: one of those that lay a corner mark of the
// frame onto one of the circles nearest to it.
std::pair<Point, std::size_t> BestShift(const ExpectedFrame& expected, const CircleIndex& circles, double tolerance) {
  constexpr std::size_t kTried = 64;
  std::pair<Point, std::size_t> best{{0, 0}, 0};
  for (const Point& anchor : {expected.marks.front(), expected.marks.back()}) {
    std::vector<std::size_t> nearest = circles.circles();
    const auto farther = [&](std::size_t a, std::size_t b) {
      return Distance(circles[a].centre, anchor) < Distance(circles[b].centre, anchor);
    };
    if (nearest.size() > kTried) {
      std::nth_element(nearest.begin(), nearest.begin() + kTried, nearest.end(), farther);
      nearest.resize(kTried);
    }
    for (std::size_t i : nearest) {
      const Point offset{circles[i].centre.x - anchor.x, circles[i].centre.y - anchor.y};
      // A shift can only do better while it misses fewer marks than the best so far.
      const std::size_t fitting =
          MarksFitting(expected, circles, offset, tolerance, expected.marks.size() - best.second);
      if (fitting > best.second) best = {offset, fitting};
    }
  }
  return best;
}

std::string Marks(std::size_t count) { return std::to_string(count) + (count == 1 ? " mark" : " marks"); }

Finding Problem(FindingKind kind, std::string text) {
  Finding finding;
  finding.kind = kind;
  finding.text = std::move(text);
  return finding;
}

}  // namespace

Point MmScale::place(Point upright) const {
  return {length(upright.x - origin.x), length(upright.y - origin.y)};
}

double MmScale::length(double points) const { return points / Pt(1); }

ExpectedFrame ExpectFrame(const Box& a) {
  ExpectedFrame expected;
  const auto shapes = frame::BuildIllustratorFrame<double>(frame::AiRect<double>{a.llx, a.ury, a.urx, a.lly}, false);
  expected.status = shapes.status;
  if (shapes.status != frame::FrameStatus::Ok) return expected;
  expected.markDiameter = Pt(5);
  Box bounds = kNoBounds;
  for (const auto& e : shapes.elements) {
    const Box r = Normalised(e.rect.left, e.rect.bottom, e.rect.right, e.rect.top);
    switch (e.kind) {
      case frame::ElementKind::Mark:
        expected.marks.push_back({(r.llx + r.urx) / 2, (r.lly + r.ury) / 2});
        bounds = Union(bounds, r);
        break;
      case frame::ElementKind::Line:
        expected.line = r;
        bounds = Union(bounds, r);
        break;
      case frame::ElementKind::Triangle: {
        const double turn = e.polygon.rotationDegrees * std::acos(-1.0) / 180;
        const double x = e.polygon.centerX, y = e.polygon.centerY;
        expected.triangle = {x * std::cos(turn) - y * std::sin(turn), x * std::sin(turn) + y * std::cos(turn)};
        const double r3 = e.polygon.radius;
        bounds = Union(bounds, {expected.triangle.x - r3, expected.triangle.y - r3, expected.triangle.x + r3,
                                expected.triangle.y + r3});
        break;
      }
      case frame::ElementKind::Square: break;
    }
  }
  expected.bounds = bounds;
  expected.inner = {a.llx - Pt(10), a.lly - Pt(10), a.urx + Pt(10), a.ury + Pt(10)};
  return expected;
}

bool IsOrientationShape(const ExpectedFrame& expected, const FoundShape& shape) {
  const double tolerance = Pt(kFrameToleranceMm);
  switch (shape.kind) {
    case FoundShape::Kind::Triangle: return Distance(shape.centre, expected.triangle) <= tolerance;
    case FoundShape::Kind::Rectangle:
      return std::abs(shape.bounds.llx - expected.line.llx) <= tolerance &&
             std::abs(shape.bounds.urx - expected.line.urx) <= tolerance &&
             std::abs(shape.bounds.lly - expected.line.lly) <= tolerance &&
             std::abs(shape.bounds.ury - expected.line.ury) <= tolerance;
    case FoundShape::Kind::Circle:
    case FoundShape::Kind::Other: break;
  }
  return false;
}

FrameVerdict MatchFrame(const ExpectedFrame& expected, const std::string& boxName, std::span<const FoundShape> found,
                        std::span<const OtherFrame> others, const MmScale& mm) {
  FrameVerdict verdict;
  const double tolerance = Pt(kFrameToleranceMm);
  const CircleIndex index(found, tolerance);
  const std::vector<std::size_t>& circles = index.circles();
  if (circles.empty()) {
    Finding missing = Problem(FindingKind::FrameMissing, "no registration-mark frame (it belongs around the " +
                                                             boxName + ")");
    for (const Point& mark : expected.marks) missing.addPlace(mm.place(mark));
    verdict.findings.push_back(std::move(missing));
    verdict.marks = expected.marks;
    return verdict;
  }
  for (std::size_t i : circles) verdict.marks.push_back(found[i].centre);

  std::vector<std::size_t> uses(found.size(), 0);
  std::size_t mostAtOnePlace = 0;
  std::vector<Point> unmatched;
  for (const Point& mark : expected.marks) {
    const auto at = index.at(mark, tolerance);
    if (at.empty()) {
      unmatched.push_back(mark);
      continue;
    }
    mostAtOnePlace = std::max(mostAtOnePlace, at.size());
    for (std::size_t i : at) ++uses[i];
  }

  if (!unmatched.empty()) {
    const auto [shift, fitting] = BestShift(expected, index, tolerance);
    if (fitting == expected.marks.size()) {
      const double dx = mm.length(shift.x), dy = mm.length(shift.y);
      Finding misplaced = Problem(
          FindingKind::FrameMisplaced,
          "the frame lies " + Mm(std::hypot(dx, dy)) + " mm from where it belongs around the " + boxName + " (" +
              Mm(std::abs(dx)) + " mm " + (dx < 0 ? "left" : "right") + ", " + Mm(std::abs(dy)) + " mm " +
              (dy < 0 ? "down" : "up") + ")");
      misplaced.numbers = {{"offset_mm", std::hypot(dx, dy)}, {"dx_mm", dx}, {"dy_mm", dy}};
      for (const Point& mark : expected.marks) misplaced.addPlace(mm.place(mark));
      verdict.findings.push_back(std::move(misplaced));
      return verdict;
    }
    for (const auto& other : others) {
      if (other.frame.status != frame::FrameStatus::Ok) continue;
      if (MarksFitting(other.frame, index, {0, 0}, tolerance) == other.frame.marks.size()) {
        Finding around = Problem(FindingKind::FrameMisplaced, "the frame goes around the " + other.boxName +
                                                                  ", not the " + boxName + " (check with --box " +
                                                                  other.option + ")");
        for (const Point& mark : expected.marks) around.addPlace(mm.place(mark));
        verdict.findings.push_back(std::move(around));
        return verdict;
      }
    }
    // Told by the mark that is farthest from any found one (of the first few hundred: enough to tell by how much).
    double worst = -1;
    Point worstMark;
    for (const Point& mark : std::span(unmatched).first(std::min<std::size_t>(unmatched.size(), 256))) {
      double nearest = std::numeric_limits<double>::infinity();
      for (std::size_t i : circles) nearest = std::min(nearest, Distance(found[i].centre, mark));
      if (nearest > worst) {
        worst = nearest;
        worstMark = mark;
      }
    }
    Finding misplaced = Problem(
        FindingKind::FrameMisplaced,
        std::to_string(unmatched.size()) + " of " + Marks(expected.marks.size()) + " of the frame around the " +
            boxName + " missing or misplaced (" + Marks(circles.size()) + " found); the one at " +
            PlaceText(mm.place(worstMark)) + " is " + Mm(mm.length(worst)) + " mm from the nearest mark");
    misplaced.numbers = {{"misplaced", static_cast<double>(unmatched.size())},
                         {"expected", static_cast<double>(expected.marks.size())},
                         {"found", static_cast<double>(circles.size())},
                         {"farthest_mm", mm.length(worst)}};
    for (const Point& mark : unmatched) misplaced.addPlace(mm.place(mark));
    verdict.findings.push_back(std::move(misplaced));
    return verdict;
  }

  // Every mark is where it belongs: drawn more than once, or beside marks of another frame?
  std::vector<std::size_t> extra;
  for (std::size_t i : circles) {
    if (uses[i] == 0) extra.push_back(i);
  }
  if (mostAtOnePlace > 1) {
    Finding repeated = Problem(FindingKind::FrameRepeated,
                               "the frame is drawn " + std::to_string(mostAtOnePlace) + " times over itself");
    repeated.numbers = {{"times", static_cast<double>(mostAtOnePlace)}};
    for (const Point& mark : expected.marks) repeated.addPlace(mm.place(mark));
    verdict.findings.push_back(std::move(repeated));
  }
  if (!extra.empty()) {
    std::vector<FoundShape> rest;
    for (std::size_t i : extra) rest.push_back(found[i]);
    const auto [shift, fitting] = BestShift(expected, CircleIndex(rest, tolerance), tolerance);
    if (fitting == expected.marks.size()) {
      const double offset = mm.length(std::hypot(shift.x, shift.y));
      Finding second = Problem(FindingKind::FrameRepeated,
                               "a second frame is drawn " + Mm(offset) + " mm from the one around the " + boxName);
      second.numbers = {{"offset_mm", offset}};
      for (const auto& shape : rest) second.addPlace(mm.place(shape.centre));
      verdict.findings.push_back(std::move(second));
    } else {
      Finding stray = Problem(FindingKind::StrayMarks, std::to_string(extra.size()) + " registration " +
                                                           (extra.size() == 1 ? "mark belongs" : "marks belong") +
                                                           " to no frame, the first at " +
                                                           PlaceText(mm.place(found[extra.front()].centre)));
      stray.numbers = {{"count", static_cast<double>(extra.size())}};
      for (const auto& shape : rest) stray.addPlace(mm.place(shape.centre));
      verdict.findings.push_back(std::move(stray));
    }
  }

  // Where they belong, but of another size: the camera looks for 5 mm marks.
  double worstSize = expected.markDiameter;
  for (std::size_t i : circles) {
    const double size = found[i].bounds.width();
    if (uses[i] > 0 && std::abs(size - expected.markDiameter) > std::abs(worstSize - expected.markDiameter))
      worstSize = size;
  }
  if (std::abs(worstSize - expected.markDiameter) > tolerance) {
    Finding size = Problem(FindingKind::FrameMisplaced, "registration marks " + Mm(mm.length(worstSize)) +
                                                            " mm across, not " + Mm(mm.length(expected.markDiameter)) +
                                                            " mm");
    size.numbers = {{"diameter_mm", mm.length(worstSize)}};
    for (const Point& mark : expected.marks) size.addPlace(mm.place(mark));
    verdict.findings.push_back(std::move(size));
  }

  const bool triangle = std::any_of(found.begin(), found.end(), [&](const FoundShape& s) {
    return s.kind == FoundShape::Kind::Triangle && IsOrientationShape(expected, s);
  });
  const bool line = std::any_of(found.begin(), found.end(), [&](const FoundShape& s) {
    return s.kind == FoundShape::Kind::Rectangle && IsOrientationShape(expected, s);
  });
  if (!triangle || !line) {
    Finding incomplete = Problem(FindingKind::FrameIncomplete,
                                 std::string("the frame has no orientation ") +
                                     (!triangle && !line ? "triangle and line" : !triangle ? "triangle" : "line") +
                                     " at its bottom left");
    incomplete.addPlace(mm.place(expected.triangle));
    verdict.findings.push_back(std::move(incomplete));
  }

  const bool outside = std::any_of(circles.begin(), circles.end(), [&](std::size_t i) {
    return uses[i] > 0 && !found[i].inRegmark;
  });
  if (outside) {
    Finding layer = Problem(FindingKind::FrameOutsideRegmark, "the registration marks are not on a \"Regmark\" layer");
    for (const Point& mark : expected.marks) layer.addPlace(mm.place(mark));
    verdict.findings.push_back(std::move(layer));
  }
  return verdict;
}

}  // namespace orvan::markwell
