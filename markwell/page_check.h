// Whether one page will cut right: takes every object the content reader paints on the page and judges the
// frame (present, on "Regmark", where Markwell puts it), the cut lines (colours, stroke, tint, closed
// CutContour) and their placement (inside the marks' inner edges, clean paper around every mark). No PDF
// library here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content_reader.h"
#include "findings.h"
#include "frame_match.h"
#include "page_boxes.h"

namespace orvan::markwell {

struct CheckSettings {
  std::optional<BoxKind> box;  // --box; without it the first usable of art, trim, crop, media
  double clearanceMm = 2.0;    // clean paper kept beyond every mark's edge
  bool withPlans = false;      // keep each page's cut plan, for pictures
};

// What the document says about a page.
struct PageFacts {
  PageBoxes boxes;                  // as the page is
  std::optional<PageBoxes> before;  // as they were before Markwell marked it, from its record
};

// A page's cut plan in millimetres from the lower-left corner of the page as shown (its crop box, upright).
struct PagePlan {
  Box shown, media;  // the page as shown; the media box
  std::optional<Box> artwork, inner;  // the artwork box and the rectangle through the marks' inner edges
  std::string artworkName;            // "ArtBox"
  std::vector<Point> frameMarks;      // where the frame puts its marks
  std::vector<std::vector<Point>> frameShapes;  // the frame shapes found, as outlines
  struct Line {
    int colour = 0;  // index into CutterColours()
    bool filled = false;
    std::vector<std::vector<Point>> subpaths;
  };
  std::vector<Line> cutLines;
};

struct PageResult {
  int page = 0;  // 1-based
  std::vector<Finding> findings;
  std::vector<int> cutLines;   // painted paths per cutter colour
  std::optional<PagePlan> plan;
};

class PageChecker final : public PaintSink {
public:
  // page: 1-based.
  PageChecker(int page, const PageFacts& facts, const CheckSettings& settings);

  // What of the page can show, in page space: the clip the content is read with. A page Markwell has not
  // marked yet is read as marking would grow it, so that content beyond its edge counts.
  const Box& visibleArea() const { return visible_; }

  void painted(const Painted& object) override;
  void unreadable(const std::string& why) override;

  PageResult finish();

private:
  struct Ink {
    Box bounds;  // upright points
    bool filled = false, stroked = false;
    double halfWidth = 0;
    Box clip;
    std::vector<std::vector<Point>> subpaths;  // upright points; empty when far from every mark
    std::vector<bool> closed;
  };
  struct Cut {
    int colour = 0;
    bool filled = false;
    double tint = 1;
    std::vector<std::vector<Point>> subpaths;  // upright points
    std::vector<bool> closed;
  };

  Point upright(Point user) const { return view_.toUpright(user); }
  bool isFrameShapeOffItsLayer(const FoundShape& shape) const;
  double distanceToInk(const Ink& ink, Point centre) const;
  void checkCutLines(PageResult& result);
  void checkClearance(const std::vector<Point>& marks, PageResult& result);
  Finding finding(FindingKind kind, std::string text, bool warning = false) const;

  int page_;
  CheckSettings settings_;
  PageView view_;
  MmScale mm_;
  Box visible_;
  std::string boxName_;
  std::vector<Finding> early_;  // known before the content is read
  std::optional<Box> artwork_;  // upright points
  ExpectedFrame expected_;
  std::vector<OtherFrame> others_;
  Box near_;  // upright: ink outside it may come near a mark
  std::vector<FoundShape> shapes_;
  std::vector<std::vector<Point>> shapeOutlines_;
  std::vector<Ink> ink_;
  std::vector<Cut> cuts_;
  std::vector<std::string> nearNames_;
  PagePlan plan_;
};

}  // namespace orvan::markwell
