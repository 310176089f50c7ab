// The per-page marking loop.
#include "mark_document.h"

#include <cmath>
#include <deque>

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

// The frames drawn lately, by what they were drawn from: a document's pages mostly share a few sizes, and
// drawing a frame cost more than the rest of marking its page.
class FrameDrawings {
public:
  std::shared_ptr<const FrameContent> draw(const Box& artwork, const PageView& view, bool withSquares,
                                           const LayerNames& names) {
    const bool finite = std::isfinite(artwork.llx) && std::isfinite(artwork.lly) && std::isfinite(artwork.urx) &&
                        std::isfinite(artwork.ury) && std::isfinite(view.userUnit);
    if (finite) {
      for (const auto& known : drawn_) {
        if (known.artwork == artwork && known.rotate == view.rotate && known.userUnit == view.userUnit &&
            known.withSquares == withSquares && known.regmark == names.regmark &&
            known.cutOutSquares == names.cutOutSquares)
          return known.frame;
      }
    }
    if (drawn_.size() == kKept) drawn_.pop_back();
    drawn_.push_front({artwork, view.rotate, view.userUnit, withSquares, names.regmark, names.cutOutSquares,
                       std::make_shared<const FrameContent>(DrawFrame(artwork, view, withSquares, names))});
    return drawn_.front().frame;
  }

private:
  struct Drawn {
    Box artwork;
    int rotate;
    double userUnit;
    bool withSquares;
    std::string regmark, cutOutSquares;
    std::shared_ptr<const FrameContent> frame;
  };
  static constexpr std::size_t kKept = 8;
  std::deque<Drawn> drawn_;
};

std::string MarkPage(PdfDocument& document, int page, const Options& options, FrameDrawings& frames,
                     MarkedPages& marked) {
  if (auto error = document.removeEarlierFrame(page); !error.empty()) return error;
  PageBoxes boxes;
  if (auto error = document.readBoxes(page, boxes); !error.empty()) return error;
  const std::string named = "page " + std::to_string(page + 1) + ": ";
  const ArtworkChoice artwork = ChooseArtworkBox(boxes, options.box);
  if (!artwork.box) return named + "its MediaBox has no area";
  for (const auto& skipped : artwork.skipped) marked.notes.push_back(named + SkippedText(skipped, artwork.kind));
  LayerNames names;
  if (auto error = document.layerNames(page, options.withSquares, names); !error.empty()) return error;
  const auto frame = frames.draw(*artwork.box, ViewOf(boxes), options.withSquares, names);
  const FrameContent& drawing = *frame;
  if (drawing.status != frame::FrameStatus::Ok)
    return "page " + std::to_string(page + 1) + ": " + FrameRefusal(drawing.status);
  const auto grown = GrowToHold(boxes, drawing.bounds);
  if (!grown.error.empty()) return "page " + std::to_string(page + 1) + ": " + grown.error;
  marked.frames.push_back(std::shared_ptr<const std::string>(frame, &frame->content));
  return document.addFrame(page, drawing.content, grown);
}

}  // namespace

std::string MarkDocument(PdfDocument& document, const Options& options, const PageProgress& progress,
                         MarkedPages& marked) {
  const int pages = document.pageCount();
  FrameDrawings frames;
  for (int page = 0; page < pages; ++page) {
    if (auto error = MarkPage(document, page, options, frames, marked); !error.empty()) return error;
    if ((page + 1) % 100 == 0 && progress) progress(page + 1);
  }
  return {};
}

}  // namespace orvan::markwell
