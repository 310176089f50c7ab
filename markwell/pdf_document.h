// The seam to qpdf: opens one PDF file, reads and changes its pages, writes it. Nothing outside this file
// sees qpdf's types or its exceptions; every operation reports failure as a message.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "page_boxes.h"
#include "pdf_frame.h"

class QPDF;

namespace orvan::markwell {

class PdfDocument {
public:
  struct Opened;
  // file: an open file, which the document closes (at once when it reads the file whole, else when it is
  // destroyed); name: for messages.
  static Opened Open(std::FILE* file, const std::string& name);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  std::string version() const;
  int pageCount() const;

  // Each returns an empty text on success, else the reason.
  // Takes this program's earlier frame off the page: its content and the boxes as they were before.
  std::string removeEarlierFrame(int page);
  std::string readBoxes(int page, PageBoxes& boxes) const;
  // The names under which the page's resources reach the frame's layers, made when missing.
  std::string layerNames(int page, bool withSquares, LayerNames& names);
  // Draws content above the page's own content, which is wrapped so that its graphics state ends with it,
  // and sets the grown boxes; the page remembers what it was, for removeEarlierFrame.
  std::string addFrame(int page, const std::string& content, const GrownBoxes& grown);
  // The page's content as a reader decodes it, all its streams in order.
  std::string decodedContent(int page, std::string& content) const;
  // Whether the page carries this program's record of a frame.
  bool hasFrameRecord(int page) const;
  // Writes the whole document to out (left open), at least at the version optional content needs.
  std::string write(std::FILE* out);

  // What qpdf had to repair or skip since the last call, one line each.
  std::vector<std::string> takeWarnings();

private:
  struct Impl;
  explicit PdfDocument(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

struct PdfDocument::Opened {
  std::unique_ptr<PdfDocument> document;  // null on failure
  std::string error;
};

}  // namespace orvan::markwell
