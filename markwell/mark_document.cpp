// The per-page marking loop.
#include "mark_document.h"

#include "pdf_frame.h"

namespace orvan::markwell {
namespace {

std::string FrameRefusal(frame::FrameStatus status) {
  switch (status) {
    case frame::FrameStatus::NotFinite: return "its box has no finite size";
    case frame::FrameStatus::TooLarge: return "too large for the frame";
    case frame::FrameStatus::NoArtwork: return "no artwork box";
    case frame::FrameStatus::Ok: break;
  }
  return {};
}

std::string MarkPage(PdfDocument& document, int page, const Options& options) {
  if (auto error = document.removeEarlierFrame(page); !error.empty()) return error;
  PageBoxes boxes;
  if (auto error = document.readBoxes(page, boxes); !error.empty()) return error;
  LayerNames names;
  if (auto error = document.layerNames(page, options.withSquares, names); !error.empty()) return error;
  const auto drawing = DrawFrame(ArtworkBox(boxes, options.box), ViewOf(boxes), options.withSquares, names);
  if (drawing.status != frame::FrameStatus::Ok)
    return "page " + std::to_string(page + 1) + ": " + FrameRefusal(drawing.status);
  const auto grown = GrowToHold(boxes, drawing.bounds);
  if (!grown.error.empty()) return "page " + std::to_string(page + 1) + ": " + grown.error;
  return document.addFrame(page, drawing.content, grown);
}

}  // namespace

std::string MarkDocument(PdfDocument& document, const Options& options, const PageProgress& progress) {
  const int pages = document.pageCount();
  for (int page = 0; page < pages; ++page) {
    if (auto error = MarkPage(document, page, options); !error.empty()) return error;
    if ((page + 1) % 100 == 0 && progress) progress(page + 1);
  }
  return {};
}

}  // namespace orvan::markwell
