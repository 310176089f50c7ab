// Box choice and growth of one page.
#include "page_boxes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "illustrator_frame.h"

namespace orvan::markwell {

const char* BoxName(BoxKind kind) {
  switch (kind) {
    case BoxKind::Art: return "ArtBox";
    case BoxKind::Trim: return "TrimBox";
    case BoxKind::Crop: return "CropBox";
    case BoxKind::Media: return "MediaBox";
  }
  return "MediaBox";
}

std::optional<Box> PageBox(const PageBoxes& page, BoxKind kind) {
  switch (kind) {
    case BoxKind::Art: return page.art;
    case BoxKind::Trim: return page.trim;
    case BoxKind::Crop: return page.crop;
    case BoxKind::Media: break;
  }
  return page.media;
}

namespace {

bool HasArea(const Box& b) { return b.width() > 0 && b.height() > 0; }

bool Overlap(const Box& a, const Box& b) {
  return std::max(a.llx, b.llx) < std::min(a.urx, b.urx) && std::max(a.lly, b.lly) < std::min(a.ury, b.ury);
}

}  // namespace

ArtworkChoice ChooseArtworkBox(const PageBoxes& page, std::optional<BoxKind> requested) {
  static constexpr BoxKind kUnrequested[] = {BoxKind::Art, BoxKind::Trim, BoxKind::Crop, BoxKind::Media};
  static constexpr BoxKind kArt[] = {BoxKind::Art, BoxKind::Crop, BoxKind::Media};
  static constexpr BoxKind kTrim[] = {BoxKind::Trim, BoxKind::Crop, BoxKind::Media};
  static constexpr BoxKind kCrop[] = {BoxKind::Crop, BoxKind::Media};
  static constexpr BoxKind kMedia[] = {BoxKind::Media};
  std::span<const BoxKind> order = kUnrequested;
  if (requested == BoxKind::Art) order = kArt;
  if (requested == BoxKind::Trim) order = kTrim;
  if (requested == BoxKind::Crop) order = kCrop;
  if (requested == BoxKind::Media) order = kMedia;

  ArtworkChoice choice;
  for (const BoxKind kind : order) {
    const std::optional<Box> box = PageBox(page, kind);
    if (!box) continue;
    if (!HasArea(*box)) {
      choice.skipped.push_back({kind, true});
    } else if (kind != BoxKind::Media && !Overlap(*box, page.media)) {
      choice.skipped.push_back({kind, false});
    } else {
      choice.box = box;
      choice.kind = kind;
      return choice;
    }
  }
  return choice;
}

std::string SkippedText(const SkippedBox& skipped, BoxKind used) {
  return std::string("the ") + BoxName(skipped.kind) +
         (skipped.noArea ? " has no area" : " lies outside the MediaBox") + "; the frame goes around the " +
         BoxName(used);
}

Result<GrownBoxes> GrowToHold(const PageBoxes& page, const Box& frameBounds) {
  const double margin = frame::MmToPoints(kMarginMm) / ViewOf(page).userUnit;
  const Box needed{std::floor(frameBounds.llx - margin), std::floor(frameBounds.lly - margin),
                   std::ceil(frameBounds.urx + margin), std::ceil(frameBounds.ury + margin)};
  GrownBoxes grown;
  grown.media = Union(page.media, needed);
  if (page.crop) grown.crop = Union(*page.crop, needed);
  if (page.bleed) grown.bleed = Union(*page.bleed, needed);
  if (!(grown.media.width() <= kMaxPageSide && grown.media.height() <= kMaxPageSide)) {
    char text[160];
    std::snprintf(text, sizeof text, "page too large for the frame (%.0f x %.0f units with the frame, at most %.0f)",
                  grown.media.width(), grown.media.height(), kMaxPageSide);
    return Error{text};
  }
  return grown;
}

}  // namespace orvan::markwell
