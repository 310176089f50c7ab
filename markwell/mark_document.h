// Marks every page of an open document: an earlier frame of this program comes off, the artwork box is
// chosen, the frame is drawn around it and the page's boxes grow to hold it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "options.h"
#include "pdf_document.h"

namespace orvan::markwell {

// Called after every hundredth page with the number of pages done.
using PageProgress = std::function<void(int pagesDone)>;

// Empty on success, else the reason (naming the page); the document is then half changed and must not be
// written.
struct MarkedPages {
  std::vector<std::string> notes;  // a line for every page whose frame goes around another box than the usual
  std::vector<std::shared_ptr<const std::string>> frames;  // the frame's content on each page
};
std::string MarkDocument(PdfDocument& document, const Options& options, const PageProgress& progress,
                         MarkedPages& marked);

}  // namespace orvan::markwell
