// The seam to qpdf: opens one PDF file, reads and changes its pages, writes it, and reads what the check needs.
// Nothing outside the pdf_*.cpp files sees qpdf's types or its exceptions; every operation reports failure as an
// Error.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "error.h"
#include "owned_file.h"
#include "page_boxes.h"
#include "page_source.h"
#include "pdf_frame.h"

namespace orvan::markwell {

class PdfDocument {
public:
  // Change: for marking; refused when the file's permissions forbid changes. Read: for reading only.
  enum class Use { Change, Read };
  // file: closed at once when the document reads it whole, else when the document goes; name: for messages.
  static Result<std::unique_ptr<PdfDocument>> Open(OwnedFile file, const std::string& name, Use use);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  int pageCount() const;
  // Its error, as pageSource's, does not name the page; those of the page operations below do.
  Result<PageBoxes> boxes(int page) const;
  // The page's boxes as they were before this program marked it; nothing for a page it has not marked.
  std::optional<PageBoxes> boxesBeforeFrame(int page) const;

  // Takes this program's earlier frame off the page: its content and the boxes as they were before.
  Status removeEarlierFrame(int page);
  // The names under which the page's resources reach the frame's layers, made when missing.
  Result<LayerNames> layerNames(int page, bool withSquares);
  // Draws content above the page's own content, which is wrapped so that its graphics state ends with it,
  // and sets the grown boxes; the page remembers what it was, for removeEarlierFrame.
  Status addFrame(int page, const std::string& content, const GrownBoxes& grown);
  // Writes the whole document to out (borrowed, left open), at least at the version optional content needs.
  Status write(std::FILE* out);

  // For a document this program wrote: every content stream of the page decodes, and the last ends with the
  // frame drawn on it.
  Status checkFrameWritten(int page, const std::string& frameContent);
  // For the check: the page's content, what it names, and the appearances of its printed annotations. Its error
  // does not name the page.
  Result<PageSource> pageSource(int page);

  // What qpdf had to repair or skip since the last call, one line each.
  std::vector<std::string> takeWarnings();

private:
  struct Impl;
  explicit PdfDocument(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvan::markwell
