// The cutter's colours from the colour table, which the build turns into cutter_colours.inc.
#include "cutter_colours.h"

#include <cctype>
#include <string>

namespace orvan::markwell {
namespace {

constexpr CutterColour kColours[] = {
#include "cutter_colours.inc"
};

std::string Folded(std::string_view name) {
  std::string folded;
  for (char c : name) {
    if (c != ' ' && c != '_' && c != '-') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded;
}

}  // namespace

std::span<const CutterColour> CutterColours() { return kColours; }

int CutterColourIndex(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kColours); ++i) {
    if (kColours[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int NearCutterColourIndex(std::string_view name) {
  if (CutterColourIndex(name) >= 0) return -1;
  const std::string folded = Folded(name);
  for (std::size_t i = 0; i < std::size(kColours); ++i) {
    if (Folded(kColours[i].name) == folded) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace orvan::markwell
