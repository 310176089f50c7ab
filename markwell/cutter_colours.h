// The cutter's spot colours, as the product's colour table (data/colours.tsv) names them: a path painted in a
// Separation colour space of one of these names is a line the cutter follows.
#pragma once

#include <span>
#include <string_view>

namespace orvan::markwell {

struct CutterColour {
  std::string_view name;  // "CutContour", "KissCut", ...
  double cyan, magenta, yellow, black;  // percent, how the palettes show it
};

std::span<const CutterColour> CutterColours();

// Index into CutterColours(), or -1 for any other name.
int CutterColourIndex(std::string_view name);

// The colour the table's name would match if the name were written as the table writes it ("cutcontour",
// "Cut Contour"), or -1: a spot colour the cutter would pass over for a slip of the pen.
int NearCutterColourIndex(std::string_view name);

}  // namespace orvan::markwell
