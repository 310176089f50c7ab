// Marks every page of an open document: an earlier frame of this program comes off, the artwork box is
// chosen, the frame is drawn around it and the page's boxes grow to hold it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "error.h"
#include "page_boxes.h"
#include "pdf_document.h"

namespace orvan::markwell {

// Called after every page with the number of pages done.
using PageProgress = std::function<void(int pagesDone)>;

struct MarkedPages {
  std::vector<std::string> notes;  // a line for every page whose frame goes around another box than the usual
  std::vector<std::shared_ptr<const std::string>> frames;  // the frame's content on each page
};

// box: the requested artwork box; without one the first usable of art, trim, crop, media. On failure the reason
// names the page; the document is then half changed and must not be written.
Result<MarkedPages> MarkDocument(PdfDocument& document, std::optional<BoxKind> box, bool withSquares,
                                 const PageProgress& progress);

}  // namespace orvan::markwell
