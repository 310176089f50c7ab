// What the check finds on a page: a problem that keeps a file from being ready to cut, or a warning, each with
// its text in millimetres, its numbers for scripts and the places a picture circles. No PDF library here.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "geometry.h"

namespace orvan::markwell {

enum class FindingKind {
  BoxSkipped,          // warning: a box without area or beside the page was passed over
  NoArtworkBox,        // not even the media box has an area, or the box is too large for a frame
  ContentUnreadable,   // a content stream or form that does not decode
  FrameMissing,        // no registration marks
  FrameOutsideRegmark, // the marks are not on a "Regmark" layer
  FrameMisplaced,      // marks, but not where the frame around the artwork box puts them
  FrameRepeated,       // the frame, or a second one, drawn more than once
  FrameIncomplete,     // the orientation triangle or line missing
  StrayMarks,          // marks that belong to no frame
  CutLineFilled,       // a cut line painted as a fill
  CutLineTint,         // a cut line below 100 %
  CutContourOpen,      // a CutContour path whose ends do not meet
  CutLineOutside,      // a cut line beyond the marks' inner edges
  InkNearMark,         // ink within the clearance of a mark
  NoCutLines,          // warning: a page without cut lines
  SpotNameNearMiss,    // warning: a spot colour named like a cutter colour, but not exactly
};

// "frame-missing", "cut-line-filled", ...: the kind as scripts see it.
const char* KindName(FindingKind kind);

struct Finding {
  FindingKind kind = FindingKind::FrameMissing;
  bool warning = false;
  int page = 0;        // 1-based
  std::string colour;  // the spot colour it is about, if any
  std::string text;    // what is wrong, numbers in millimetres
  std::vector<std::pair<std::string, double>> numbers;  // the same numbers for scripts: millimetres, counts
  std::vector<Point> places;  // where on the page (millimetres, see PagePlan), for pictures; the first hundred

  void addPlace(Point at) {
    if (places.size() < 100) places.push_back(at);
  }
};

// Millimetres as findings write them: "0.8", "12.35" (up to two decimals, trailing zeros dropped).
std::string Mm(double mm);
// A place as findings write it: "x 12.5 mm, y 3 mm" (millimetres, see PagePlan).
std::string PlaceText(Point mm);

}  // namespace orvan::markwell
