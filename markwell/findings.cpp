// Names and numbers of findings.
#include "findings.h"

#include <cmath>
#include <cstdio>

namespace orvan::markwell {

const char* KindName(FindingKind kind) {
  switch (kind) {
    case FindingKind::BoxSkipped: return "box-skipped";
    case FindingKind::NoArtworkBox: return "no-artwork-box";
    case FindingKind::ContentUnreadable: return "content-unreadable";
    case FindingKind::FrameMissing: return "frame-missing";
    case FindingKind::FrameOutsideRegmark: return "frame-outside-regmark";
    case FindingKind::FrameMisplaced: return "frame-misplaced";
    case FindingKind::FrameRepeated: return "frame-repeated";
    case FindingKind::FrameIncomplete: return "frame-incomplete";
    case FindingKind::StrayMarks: return "stray-marks";
    case FindingKind::CutLineFilled: return "cut-line-filled";
    case FindingKind::CutLineTint: return "cut-line-tint";
    case FindingKind::CutContourOpen: return "cut-contour-open";
    case FindingKind::CutLineOutside: return "cut-line-outside";
    case FindingKind::InkNearMark: return "ink-near-mark";
    case FindingKind::NoCutLines: return "no-cut-lines";
    case FindingKind::SpotNameNearMiss: return "spot-name";
  }
  return "unknown";
}

std::string Mm(double mm) {
  char text[48];
  const double rounded = std::round(mm * 100) / 100;
  std::snprintf(text, sizeof text, "%.2f", rounded == 0 ? 0.0 : rounded);
  std::string out = text;
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return out;
}

std::string PlaceText(Point mm) { return "x " + Mm(mm.x) + " mm, y " + Mm(mm.y) + " mm"; }

}  // namespace orvan::markwell
