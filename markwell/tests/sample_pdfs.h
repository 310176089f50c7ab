// PDF files made for the end-to-end tests with qpdf's library: pages of given boxes, rotation and user unit,
// with coloured artwork, and the broken and protected variants a user may hand the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "page_boxes.h"

namespace orvan::markwell::test {

struct SamplePage {
  Box media{0, 0, 595, 842};
  std::optional<Box> crop, bleed, trim, art;
  int rotate = 0;
  double userUnit = 1;
  bool inherited = false;  // media box and rotation given on the page tree node, not on the page
  bool undecodable = false;  // content claims Flate compression but holds plain bytes
};

// Artwork: coloured rectangles and a stroked line inside the page, then what careless producers leave: a
// restore without a save, a scale and colours set at the outermost level, and a save never restored.
void WritePdf(const std::string& path, const std::vector<SamplePage>& pages, bool withStructure = false);

}  // namespace orvan::markwell::test
