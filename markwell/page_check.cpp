// One page judged from the objects painted on it.
#include "page_check.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cutter_colours.h"
#include "illustrator_frame.h"
#include "options.h"

namespace orvan::markwell {
namespace {

double Pt(double mm) { return frame::MmToPoints(mm); }

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

double BoxDistance(const Box& b, Point p) {
  const double dx = std::max({b.llx - p.x, 0.0, p.x - b.urx});
  const double dy = std::max({b.lly - p.y, 0.0, p.y - b.ury});
  return std::hypot(dx, dy);
}

bool Inside(const Box& outer, const Box& inner) {
  return inner.llx >= outer.llx && inner.urx <= outer.urx && inner.lly >= outer.lly && inner.ury <= outer.ury;
}

double SegmentDistance(Point p, Point a, Point b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double length2 = vx * vx + vy * vy;
  double t = length2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return Distance(p, {a.x + t * vx, a.y + t * vy});
}

// The corners of a path without repeated points, the closing point included once.
std::vector<Point> Corners(const std::vector<Point>& points) {
  std::vector<Point> corners;
  for (const Point& p : points) {
    if (corners.empty() || Distance(corners.back(), p) > 1e-6) corners.push_back(p);
  }
  if (corners.size() > 1 && Distance(corners.front(), corners.back()) <= 1e-6) corners.pop_back();
  return corners;
}

std::string Plural(std::size_t count, const std::string& one, const std::string& many) {
  return count == 1 ? one : std::to_string(count) + " " + many;
}

Box BoxInMm(const MmScale& mm, const Box& upright) {
  const Point a = mm.place({upright.llx, upright.lly}), b = mm.place({upright.urx, upright.ury});
  return Normalised(a.x, a.y, b.x, b.y);
}

}  // namespace

PageChecker::PageChecker(int page, const PageFacts& facts, const CheckSettings& settings)
    : page_(page), settings_(settings), view_(ViewOf(facts.boxes)) {
  const PageBoxes& original = facts.before.value_or(facts.boxes);
  const Box shownUser = facts.boxes.crop.value_or(facts.boxes.media);
  const Box shown = view_.toUpright(shownUser);
  mm_.origin = {shown.llx, shown.lly};
  plan_.shown = BoxInMm(mm_, shown);
  plan_.media = BoxInMm(mm_, view_.toUpright(facts.boxes.media));
  visible_ = shownUser;
  near_ = Box{1, 1, 0, 0};

  const ArtworkChoice choice = ChooseArtworkBox(original, settings.box);
  for (const auto& skipped : choice.skipped)
    early_.push_back(finding(FindingKind::BoxSkipped, SkippedText(skipped, choice.kind), true));
  if (!choice.box) {
    early_.push_back(finding(FindingKind::NoArtworkBox, "the MediaBox has no area: no frame can go around it"));
    return;
  }
  boxName_ = BoxName(choice.kind);
  const Box artwork = view_.toUpright(*choice.box);
  artwork_ = artwork;
  expected_ = ExpectFrame(artwork);
  if (expected_.status != frame::FrameStatus::Ok) {
    early_.push_back(finding(FindingKind::NoArtworkBox,
                             "the " + boxName_ + (expected_.status == frame::FrameStatus::TooLarge
                                                      ? " is too large for the frame"
                                                      : " has no finite size")));
    return;
  }
  plan_.artwork = BoxInMm(mm_, artwork);
  plan_.inner = BoxInMm(mm_, expected_.inner);
  plan_.artworkName = boxName_;
  for (const Point& mark : expected_.marks) plan_.frameMarks.push_back(mm_.place(mark));

  for (BoxKind kind : {BoxKind::Art, BoxKind::Trim, BoxKind::Crop, BoxKind::Media}) {
    const auto box = PageBox(original, kind);
    if (kind == choice.kind || !box || !(box->width() > 0 && box->height() > 0) || box == choice.box) continue;
    others_.push_back({BoxName(kind), BoxArgument(kind), ExpectFrame(view_.toUpright(*box))});
  }

  const double reach = Pt(settings.clearanceMm) + Pt(1);
  near_ = {expected_.inner.llx + reach, expected_.inner.lly + reach, expected_.inner.urx - reach,
           expected_.inner.ury - reach};
  // A page not marked yet: marking grows it, and content beyond its edge then shows beside the marks.
  if (!facts.before) {
    const double margin = Pt(settings.clearanceMm + 5);
    const Box around{expected_.bounds.llx - margin, expected_.bounds.lly - margin, expected_.bounds.urx + margin,
                     expected_.bounds.ury + margin};
    visible_ = Union(visible_, view_.toUser(around));
  }
}

Finding PageChecker::finding(FindingKind kind, std::string text, bool warning) const {
  Finding f;
  f.kind = kind;
  f.warning = warning;
  f.page = page_;
  f.text = std::move(text);
  return f;
}

void PageChecker::unreadable(const std::string& why) {
  early_.push_back(finding(FindingKind::ContentUnreadable, "content that cannot be read (" + why + ")"));
}

void PageChecker::painted(const Painted& object) {
  std::vector<std::vector<Point>> subpaths;
  std::vector<bool> closed;
  bool curved = false;
  for (const Subpath& sub : object.subpaths) {
    std::vector<Point> points;
    points.reserve(sub.end - sub.begin);
    for (std::size_t i = sub.begin; i < sub.end; ++i) points.push_back(upright(object.points[i]));
    subpaths.push_back(std::move(points));
    closed.push_back(sub.closed);
    curved = curved || sub.curved;
  }
  const Box bounds = view_.toUpright(object.bounds);
  const bool inRegmark = std::find(object.layers.begin(), object.layers.end(), "Regmark") != object.layers.end();
  const bool inSquares =
      std::find(object.layers.begin(), object.layers.end(), "Cut Out Squares") != object.layers.end();

  for (const PaintColour* colour : {object.filled ? &object.fill : nullptr, object.stroked ? &object.stroke : nullptr}) {
    if (!colour || colour->cutter >= 0 || colour->spot.empty() || NearCutterColourIndex(colour->spot) < 0) continue;
    if (std::find(nearNames_.begin(), nearNames_.end(), colour->spot) == nearNames_.end())
      nearNames_.emplace_back(colour->spot);
  }

  const bool cutFill = object.kind == PaintKind::Path && object.filled && object.fill.cutter >= 0;
  const bool cutStroke = object.kind == PaintKind::Path && object.stroked && object.stroke.cutter >= 0;
  if (cutFill || cutStroke) {
    Cut cut;
    cut.colour = cutStroke ? object.stroke.cutter : object.fill.cutter;
    cut.filled = cutFill;
    cut.tint = std::min(cutStroke ? object.stroke.tint : 1.0, cutFill ? object.fill.tint : 1.0);
    cut.subpaths = subpaths;
    cut.closed = closed;
    cuts_.push_back(std::move(cut));
  }

  // The frame's own shapes: whatever lies on its layers, and marks of a frame drawn without them.
  if (object.kind == PaintKind::Path && object.filled && !cutFill && subpaths.size() == 1) {
    FoundShape shape;
    shape.bounds = BoundsOf(subpaths[0]);
    shape.centre = {(shape.bounds.llx + shape.bounds.urx) / 2, (shape.bounds.lly + shape.bounds.ury) / 2};
    shape.inRegmark = inRegmark;
    const std::vector<Point> corners = Corners(subpaths[0]);
    const double w = shape.bounds.width(), h = shape.bounds.height();
    if (curved && w > Pt(4.5) && w < Pt(5.5) && std::abs(w - h) < Pt(0.2)) {
      shape.kind = FoundShape::Kind::Circle;
    } else if (!curved && corners.size() == 3) {
      shape.kind = FoundShape::Kind::Triangle;
      shape.centre = {(corners[0].x + corners[1].x + corners[2].x) / 3, (corners[0].y + corners[1].y + corners[2].y) / 3};
    } else if (!curved && corners.size() == 4) {
      const bool upright = std::all_of(corners.begin(), corners.end(), [&](Point p) {
        return (std::abs(p.x - shape.bounds.llx) < 1e-3 || std::abs(p.x - shape.bounds.urx) < 1e-3) &&
               (std::abs(p.y - shape.bounds.lly) < 1e-3 || std::abs(p.y - shape.bounds.ury) < 1e-3);
      });
      if (upright) shape.kind = FoundShape::Kind::Rectangle;
    }
    if (inRegmark || inSquares || isFrameShapeOffItsLayer(shape)) {
      if (!inSquares) shapes_.push_back(shape);
      if (settings_.withPlans) {
        std::vector<Point> outline;
        for (const Point& p : subpaths[0]) outline.push_back(mm_.place(p));
        plan_.frameShapes.push_back(std::move(outline));
      }
      return;
    }
  }
  if (inRegmark || inSquares) return;

  const bool ink = object.kind == PaintKind::Path || object.kind == PaintKind::Text
                       ? (object.filled && !cutFill && object.fill.ink) || (object.stroked && !cutStroke && object.stroke.ink)
                       : true;
  if (!ink) return;
  Ink mark;
  mark.bounds = bounds;
  mark.filled = object.filled && !cutFill;
  mark.stroked = object.stroked && !cutStroke;
  mark.halfWidth = object.halfWidth * view_.userUnit;
  mark.clip = view_.toUpright(object.clip);
  if (!Inside(near_, bounds)) {
    mark.subpaths = std::move(subpaths);
    mark.closed = std::move(closed);
  }
  ink_.push_back(std::move(mark));
}

// A frame drawn without its layer: circles the size of a mark outside the artwork box (inside it they are
// artwork), and the orientation triangle and line where the frame puts them.
bool PageChecker::isFrameShapeOffItsLayer(const FoundShape& shape) const {
  if (shape.kind == FoundShape::Kind::Circle)
    return !artwork_ || !(shape.centre.x > artwork_->llx && shape.centre.x < artwork_->urx &&
                          shape.centre.y > artwork_->lly && shape.centre.y < artwork_->ury);
  return artwork_ && IsOrientationShape(expected_, shape);
}

double PageChecker::distanceToInk(const Ink& ink, Point c) const {
  if (ink.subpaths.empty()) return BoxDistance(ink.bounds, c);
  double nearest = std::numeric_limits<double>::infinity();
  bool inside = false;
  for (std::size_t s = 0; s < ink.subpaths.size(); ++s) {
    const auto& points = ink.subpaths[s];
    if (points.empty()) continue;
    const bool closedLoop = ink.filled || ink.closed[s];
    double edge = points.size() == 1 ? Distance(c, points[0]) : std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) edge = std::min(edge, SegmentDistance(c, points[i], points[i + 1]));
    if (closedLoop && points.size() > 1) edge = std::min(edge, SegmentDistance(c, points.back(), points.front()));
    nearest = std::min(nearest, edge - (ink.stroked ? ink.halfWidth : 0));
    if (ink.filled) {
      for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        if ((points[i].y > c.y) != (points[j].y > c.y) &&
            c.x < (points[j].x - points[i].x) * (c.y - points[i].y) / (points[j].y - points[i].y) + points[i].x)
          inside = !inside;
      }
    }
  }
  if (inside) nearest = 0;
  // Nothing shows outside the clip.
  return std::max({nearest, 0.0, BoxDistance(ink.clip, c)});
}

void PageChecker::checkCutLines(PageResult& result) {
  const auto colours = CutterColours();
  result.cutLines.assign(colours.size(), 0);
  for (const Cut& cut : cuts_) ++result.cutLines[static_cast<std::size_t>(cut.colour)];
  if (cuts_.empty()) {
    result.findings.push_back(finding(FindingKind::NoCutLines, "no cut lines on this page", true));
    return;
  }
  const int cutContour = CutterColourIndex("CutContour");
  const double tolerance = Pt(kFrameToleranceMm);
  for (std::size_t colour = 0; colour < colours.size(); ++colour) {
    const std::string name(colours[colour].name);
    std::size_t filled = 0, faint = 0, open = 0, outside = 0;
    double lowestTint = 1, widestGap = 0, farthest = 0;
    Finding fills = finding(FindingKind::CutLineFilled, ""), tints = finding(FindingKind::CutLineTint, "");
    Finding opens = finding(FindingKind::CutContourOpen, ""), beyond = finding(FindingKind::CutLineOutside, "");
    for (const Cut& cut : cuts_) {
      if (cut.colour != static_cast<int>(colour)) continue;
      Box b = kNoBounds;
      for (const auto& sub : cut.subpaths) b = Union(b, BoundsOf(sub));
      const Point centre{(b.llx + b.urx) / 2, (b.lly + b.ury) / 2};
      if (cut.filled) {
        ++filled;
        fills.addPlace(mm_.place(centre));
      }
      if (cut.tint < 0.995) {
        ++faint;
        lowestTint = std::min(lowestTint, cut.tint);
        tints.addPlace(mm_.place(centre));
      }
      if (static_cast<int>(colour) == cutContour) {
        double gap = 0;
        Point end;
        for (std::size_t s = 0; s < cut.subpaths.size(); ++s) {
          const auto& sub = cut.subpaths[s];
          if (cut.closed[s] || sub.size() < 2) continue;
          const double d = Distance(sub.front(), sub.back());
          if (d > tolerance && d > gap) {
            gap = d;
            end = sub.back();
          }
        }
        if (gap > 0) {
          ++open;
          widestGap = std::max(widestGap, mm_.length(gap));
          opens.addPlace(mm_.place(end));
        }
      }
      if (plan_.inner) {
        const Box& inner = expected_.inner;
        double excess = 0;
        Point worst;
        for (const auto& sub : cut.subpaths) {
          for (const Point& p : sub) {
            const double e = std::max({inner.llx - p.x, p.x - inner.urx, inner.lly - p.y, p.y - inner.ury});
            if (e > excess) {
              excess = e;
              worst = p;
            }
          }
        }
        if (excess > tolerance) {
          ++outside;
          farthest = std::max(farthest, mm_.length(excess));
          beyond.addPlace(mm_.place(worst));
        }
      }
      if (settings_.withPlans) {
        PagePlan::Line line;
        line.colour = cut.colour;
        line.filled = cut.filled;
        for (std::size_t s = 0; s < cut.subpaths.size(); ++s) {
          std::vector<Point> points;
          for (const Point& p : cut.subpaths[s]) points.push_back(mm_.place(p));
          if (cut.closed[s] && !points.empty()) points.push_back(points.front());
          line.subpaths.push_back(std::move(points));
        }
        plan_.cutLines.push_back(std::move(line));
      }
    }
    if (filled) {
      fills.colour = name;
      fills.text = Plural(filled, "a " + name + " path is", name + " paths are") + " filled, not stroked";
      fills.numbers = {{"count", static_cast<double>(filled)}};
      result.findings.push_back(std::move(fills));
    }
    if (faint) {
      tints.colour = name;
      const std::string percent = Mm(lowestTint * 100);
      tints.text = faint == 1 ? "a " + name + " line is at " + percent + " % tint, not 100 %"
                              : std::to_string(faint) + " " + name + " lines are below 100 % tint (the lowest at " +
                                    percent + " %)";
      tints.numbers = {{"count", static_cast<double>(faint)}, {"lowest_tint_percent", lowestTint * 100}};
      result.findings.push_back(std::move(tints));
    }
    if (open) {
      opens.colour = name;
      opens.text = open == 1 ? "an open " + name + " path: its ends lie " + Mm(widestGap) + " mm apart"
                             : std::to_string(open) + " open " + name + " paths; the widest gap is " + Mm(widestGap) +
                                   " mm";
      opens.numbers = {{"count", static_cast<double>(open)}, {"gap_mm", widestGap}};
      result.findings.push_back(std::move(opens));
    }
    if (outside) {
      beyond.colour = name;
      beyond.text = outside == 1 ? "a " + name + " line reaches " + Mm(farthest) + " mm beyond the marks' inner edges"
                                 : std::to_string(outside) + " " + name +
                                       " lines reach beyond the marks' inner edges, the farthest by " + Mm(farthest) +
                                       " mm";
      beyond.numbers = {{"count", static_cast<double>(outside)}, {"beyond_mm", farthest}};
      result.findings.push_back(std::move(beyond));
    }
  }
}

void PageChecker::checkClearance(const std::vector<Point>& marks, PageResult& result) {
  const double radius = Pt(2.5), clearance = Pt(settings_.clearanceMm);
  for (const Point& mark : marks) {
    double nearest = std::numeric_limits<double>::infinity();
    for (const Ink& ink : ink_) {
      if (BoxDistance(ink.bounds, mark) >= radius + clearance) continue;
      nearest = std::min(nearest, distanceToInk(ink, mark));
    }
    const double gap = nearest - radius;
    if (!(gap < clearance - 1e-9)) continue;
    const Point at = mm_.place(mark);
    const std::string where = "the registration mark at " + PlaceText(at);
    Finding near = finding(FindingKind::InkNearMark,
                           gap <= 0 ? "ink on " + where
                                    : "ink " + Mm(mm_.length(gap)) + " mm from " + where + " (keep " +
                                          Mm(settings_.clearanceMm) + " mm clear)");
    near.numbers = {{"distance_mm", std::max(0.0, mm_.length(gap))}, {"clearance_mm", settings_.clearanceMm}};
    near.addPlace(at);
    result.findings.push_back(std::move(near));
  }
}

PageResult PageChecker::finish() {
  PageResult result;
  result.page = page_;
  result.findings = std::move(early_);
  std::vector<Point> marks;
  if (expected_.status == frame::FrameStatus::Ok) {
    FrameVerdict verdict = MatchFrame(expected_, boxName_, shapes_, others_, mm_);
    for (auto& f : verdict.findings) {
      f.page = page_;
      result.findings.push_back(std::move(f));
    }
    marks = std::move(verdict.marks);
  } else {
    for (const auto& shape : shapes_) {
      if (shape.kind == FoundShape::Kind::Circle) marks.push_back(shape.centre);
    }
  }
  checkCutLines(result);
  checkClearance(marks, result);
  for (const auto& name : nearNames_) {
    const int near = NearCutterColourIndex(name);
    Finding f = finding(FindingKind::SpotNameNearMiss,
                        "spot colour \"" + name + "\" is no colour of the cutter; it reads \"" +
                            std::string(CutterColours()[static_cast<std::size_t>(near)].name) + "\" only",
                        true);
    f.colour = name;
    result.findings.push_back(std::move(f));
  }
  if (settings_.withPlans) result.plan = std::move(plan_);
  return result;
}

}  // namespace orvan::markwell
