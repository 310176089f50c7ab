// The artwork sizes at which a frame's mark counts change, with what each frame must give there: one
// table per frame, shared by the geometry tests and by the tests that run the plug-ins in their hosts.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "case_name.h"

namespace orvan::frame::test {

struct FrameSpan {
  const char* name;
  double widthMm, heightMm;
  int perColumn, perRow;                  // marks in each column, row marks besides the column marks
  double columnSpacingMm, rowSpacingMm;   // after halving
  bool lineReversed;                      // the line's second value lies left of its first
};

// Illustrator: spans are the extents plus 10 mm, halved while above 400 mm.
inline const FrameSpan kIllustratorThresholds[] = {
    {"High390", 200, 390, 2, 0, 400, 210, false},
    {"High391", 200, 391, 3, 0, 200.5, 210, false},
    {"Wide390", 390, 100, 2, 0, 110, 400, false},
    {"Wide391", 391, 100, 2, 1, 110, 200.5, false},
    {"Wide1200", 1200, 100, 2, 3, 110, 302.5, false},
};

// CorelDRAW: the vertical span is the height plus 5 mm, so its threshold lies 5 mm higher.
inline const FrameSpan kCorelThresholds[] = {
    {"High395", 200, 395, 2, 0, 400, 210, false},
    {"High396", 200, 396, 3, 0, 200.5, 210, false},
    {"Wide390", 390, 100, 2, 0, 105, 400, false},
    {"Wide391", 391, 100, 2, 1, 105, 200.5, false},
    {"Wide1200", 1200, 100, 2, 3, 105, 302.5, false},
};

// A frame's thresholds followed by rows of a test's own.
template <std::size_t N>
std::vector<FrameSpan> ThresholdsAnd(const FrameSpan (&thresholds)[N], std::initializer_list<FrameSpan> more) {
  std::vector<FrameSpan> rows(thresholds, thresholds + N);
  rows.insert(rows.end(), more);
  return rows;
}

// Names a parameterised test after its row.
using ::orvan::test::CaseName;

}  // namespace orvan::frame::test
