// Where the frame belongs and whether the page has it there: the marks, triangle and line of the frame of
// frame/ around an artwork box, and their comparison with the shapes found on a page. All in upright points
// (the page as a viewer shows it). No PDF library here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "findings.h"
#include "frame_types.h"
#include "geometry.h"

namespace orvan::markwell {

// Marks and shapes agree with the frame within this distance.
inline constexpr double kFrameToleranceMm = 0.05;

struct ExpectedFrame {
  frame::FrameStatus status = frame::FrameStatus::NoArtwork;
  std::vector<Point> marks;  // centres, in drawing order
  double markDiameter = 0;
  Point triangle;            // centre
  Box line;
  Box inner;                 // the rectangle through the marks' inner edges
  Box bounds;                // of every shape
};

ExpectedFrame ExpectFrame(const Box& uprightArtwork);

// A filled shape that may belong to a frame.
struct FoundShape {
  enum class Kind { Circle, Triangle, Rectangle, Other } kind = Kind::Other;
  Point centre;
  Box bounds;
  bool inRegmark = false;  // on an optional content layer titled "Regmark"
};

// A found triangle or rectangle where the frame puts its orientation triangle or line.
bool IsOrientationShape(const ExpectedFrame& expected, const FoundShape& shape);

// Upright points -> millimetres from the lower-left corner of the page as shown.
struct MmScale {
  Point origin;  // upright points
  Point place(Point upright) const;
  double length(double points) const;
};

struct FrameVerdict {
  std::vector<Finding> findings;  // without their page
  std::vector<Point> marks;       // where the camera will look for marks (upright points): found ones, or else
                                  // where the frame belongs
};

// A frame of another box of the page, for telling a user that the frame goes around that one.
struct OtherFrame {
  std::string boxName;  // "TrimBox"
  std::string option;   // "trim"
  ExpectedFrame frame;
};

// boxName: the artwork box the frame should surround ("ArtBox").
FrameVerdict MatchFrame(const ExpectedFrame& expected, const std::string& boxName, std::span<const FoundShape> found,
                        std::span<const OtherFrame> others, const MmScale& mm);

}  // namespace orvan::markwell
