// The registration-mark frame of the Illustrator plug-ins as PDF page content: the frame's shapes, built by
// orvan_frame in upright points around the artwork box, turned into filled paths in page space (circles as
// four Bezier curves, squares, line and triangle as closed polygons), black CMYK 0/0/0/100, no stroke.
#pragma once

#include <string>

#include "frame_types.h"
#include "page_boxes.h"

namespace orvan::markwell {

// Names under which the page's /Properties resource maps the optional content groups.
struct LayerNames {
  std::string regmark;       // "Regmark": marks, triangle, line
  std::string cutOutSquares; // "Cut Out Squares": one square per mark
};

struct FrameContent {
  frame::FrameStatus status = frame::FrameStatus::NoArtwork;
  std::string content;  // a self-contained content stream (balanced q/Q, marked-content sections)
  Box bounds;           // page space extent of every shape drawn
};

// artwork: page space; view: the page's rotation and user unit, so that the frame surrounds the artwork
// as a viewer shows the page, with the triangle at its bottom left.
FrameContent DrawFrame(const Box& artwork, const PageView& view, bool withSquares, const LayerNames& layers);

}  // namespace orvan::markwell
