// The optional content groups ("layers") the frame is drawn on, "Regmark" and "Cut Out Squares": found or
// made in the document, named in each page's resources, and taken out again when a run draws nothing on
// them. Part of the qpdf seam: only the pdf_*.cpp files include it.
#pragma once

#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "pdf_frame.h"

namespace orvan::markwell {

class FrameLayers {
public:
  explicit FrameLayers(QPDF& pdf) : pdf_(pdf) {}

  // The names under which the page's resources reach the layers, made when missing.
  LayerNames namesOn(QPDFPageObjectHelper& page, bool withSquares);
  // A layer an earlier run made and this run draws nothing on (the squares, marked again without them) goes,
  // so that marking again gives what marking the original gives.
  void dropUnused(std::vector<QPDFPageObjectHelper>& pages);

private:
  enum Which { kRegmark, kCutOutSquares };
  QPDFObjectHandle layer(Which which);
  void forget(QPDFObjectHandle group, std::vector<QPDFPageObjectHelper>& pages);

  QPDF& pdf_;
  QPDFObjectHandle layers_[2];  // made or found on first use
  QPDFObjectHandle properties_;  // the names shared by pages without names of their own; made on first use
};

}  // namespace orvan::markwell
