// Reads the filled paths of a page back from a PDF as a reader sees them: each with the title of the
// optional content group that encloses it and its points in page space.
#pragma once

#include <string>
#include <vector>

#include "page_boxes.h"

class QPDFPageObjectHelper;

namespace orvan::markwell::test {

struct FilledPath {
  std::string layer;  // /Name of the enclosing optional content group; empty outside any
  std::string fill;   // operands of the last non-stroking colour operator, space-separated
  std::vector<Point> points;  // through the transformation matrix in force
};

struct PageContent {
  std::vector<FilledPath> paths;
  int layerSections = 0;  // BDC /OC sections met
};

PageContent ReadPage(QPDFPageObjectHelper& page);

}  // namespace orvan::markwell::test
