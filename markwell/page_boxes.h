// The page-box rules of Markwell, on plain rectangles: which box the frame goes around, and how far the page's
// boxes grow to hold the frame. No PDF library here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "error.h"
#include "geometry.h"
#include "page_view.h"

namespace orvan::markwell {

enum class BoxKind { Art, Trim, Crop, Media };

// Which of a page's boxes are present (after inheritance), its /Rotate and its /UserUnit.
struct PageBoxes {
  Box media;
  std::optional<Box> crop, bleed, trim, art;
  int rotate = 0;         // as written; any multiple of 90, also negative
  double userUnit = 1.0;  // points per user unit
};

// "ArtBox", "TrimBox", "CropBox", "MediaBox".
const char* BoxName(BoxKind kind);

// The page's box of that kind, when it has one (it always has a media box).
std::optional<Box> PageBox(const PageBoxes& page, BoxKind kind);

// A box the page has but the frame cannot go around: it has no area, or it lies beside the media box.
struct SkippedBox {
  BoxKind kind = BoxKind::Art;
  bool noArea = false;  // else it does not overlap the media box
};

struct ArtworkChoice {
  std::optional<Box> box;  // none when not even the media box has an area
  BoxKind kind = BoxKind::Media;
  std::vector<SkippedBox> skipped;  // in the order they were passed over
};

// The box the frame goes around: the requested one, or without a request the first present of art, trim,
// crop and media. A requested box that is missing falls back as PDF readers default it (art and trim to the
// crop box, the crop box to the media box). A present box without area or beside the media box counts as
// absent: a frame around it would land on the artwork.
ArtworkChoice ChooseArtworkBox(const PageBoxes& page, std::optional<BoxKind> requested);

// "the ArtBox has no area; the frame goes around the TrimBox"
std::string SkippedText(const SkippedBox& skipped, BoxKind used);

inline PageView ViewOf(const PageBoxes& page) { return ViewOf(page.rotate, page.userUnit); }

// Free space kept between the frame's outer edge and the grown page edge.
inline constexpr double kMarginMm = 5.0;
// The largest page side PDF readers accept, in user units.
inline constexpr double kMaxPageSide = 14400.0;

struct GrownBoxes {
  Box media;
  std::optional<Box> crop, bleed;  // grown only where the page has them
};

// Grows the media box (and the crop and bleed boxes the page has) to hold frameBounds (page space) with the
// margin. Grown edges are rounded outward to whole units, so that content keeps whole-unit offsets within
// the new page. Refused when a grown side exceeds kMaxPageSide.
Result<GrownBoxes> GrowToHold(const PageBoxes& page, const Box& frameBounds);

}  // namespace orvan::markwell
