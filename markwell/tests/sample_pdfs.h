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

  // Drawn after the artwork, in page space. The page's resources name the cutter's colours /CC (CutContour),
  // /KC (KissCut), /CR (Crease) and /PF (Perforation), a Separation /XX named "cutcontour", and /Fm, the form
  // below.
  std::string extra;
  std::string form;  // the form's content, in its own space; its resources are the page's
  Matrix formMatrix;
  std::string annotation;  // a printed annotation's appearance, fitted onto annotationRect
  Box annotationRect{100, 100, 200, 150};
  std::optional<Box> frameAround;  // a frame as Markwell draws it around this box, drawn by the page itself
  bool frameOnRegmark = true;      // that frame on a layer titled "Regmark", else on one titled "Marks"
};

// Artwork: coloured rectangles and a stroked line inside the artwork box, then what careless producers leave: a
// restore without a save, a scale and colours set at the outermost level, and a save never restored (which
// leave the page's own space in force for what is drawn after).
void WritePdf(const std::string& path, const std::vector<SamplePage>& pages, bool withStructure = false);

}  // namespace orvan::markwell::test
