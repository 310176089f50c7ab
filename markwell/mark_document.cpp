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

Status MarkPage(PdfDocument& document, int page, std::optional<BoxKind> box, bool withSquares,
                FrameDrawings& frames, MarkedPages& marked) {
  const std::string named = "page " + std::to_string(page + 1);
  if (auto error = document.removeEarlierFrame(page)) return error;
  const auto boxes = document.boxes(page);
  if (!boxes) return Within(named, boxes.error());
  const ArtworkChoice artwork = ChooseArtworkBox(*boxes, box);
  if (!artwork.box) return Error{named + ": its MediaBox has no area"};
  for (const auto& skipped : artwork.skipped) marked.notes.push_back(named + ": " + SkippedText(skipped, artwork.kind));
  const auto names = document.layerNames(page, withSquares);
  if (!names) return names.error();
  const auto frame = frames.draw(*artwork.box, ViewOf(*boxes), withSquares, *names);
  if (frame->status != frame::FrameStatus::Ok) return Error{named + ": " + FrameRefusal(frame->status)};
  const auto grown = GrowToHold(*boxes, frame->bounds);
  if (!grown) return Within(named, grown.error());
  marked.frames.push_back(std::shared_ptr<const std::string>(frame, &frame->content));
  return document.addFrame(page, frame->content, *grown);
}

}  // namespace

Result<MarkedPages> MarkDocument(PdfDocument& document, std::optional<BoxKind> box, bool withSquares,
                                 const PageProgress& progress) {
  const int pages = document.pageCount();
  FrameDrawings frames;
  MarkedPages marked;
  for (int page = 0; page < pages; ++page) {
    if (auto error = MarkPage(document, page, box, withSquares, frames, marked)) return *error;
    if (progress) progress(page + 1);
  }
  return marked;
}

}  // namespace orvan::markwell
