// What a page's content names, looked up in the document for the check's content reader: colour spaces,
// fonts' metrics, forms and images, graphics states' line widths, and layers with their default visibility.
// Fonts, forms and colour spaces that pages share are read once. Part of the qpdf seam: only the pdf_*.cpp
// files include it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "content_reader.h"

namespace orvan::markwell {

class PdfResourceCache {
public:
  explicit PdfResourceCache(QPDF& pdf);

  // The resources a resource dictionary (possibly null) gives a content stream.
  std::shared_ptr<ContentResources> scope(QPDFObjectHandle resources);
  // An image or form XObject as the content reader draws it; a form whose content does not decode is
  // Unreadable. Null for anything else.
  std::shared_ptr<const XObject> xobject(QPDFObjectHandle stream);
  // An optional content group or membership dictionary as a layer of the default configuration.
  Layer layer(QPDFObjectHandle group);

  // A font's metrics and a colour space, read once for objects that pages share.
  const FontMetrics* font(QPDFObjectHandle font);
  const ColourSpace* colourSpace(QPDFObjectHandle space);

  static FontMetrics ReadFont(QPDFObjectHandle font);
  static ColourSpace ReadColourSpace(QPDFObjectHandle space);

private:
  bool groupOn(QPDFObjectHandle group);

  std::map<QPDFObjGen, FontMetrics> fonts_;
  std::map<QPDFObjGen, ColourSpace> spaces_;

  QPDF& pdf_;
  std::map<QPDFObjGen, std::shared_ptr<ContentResources>> scopes_;
  std::map<QPDFObjGen, std::shared_ptr<const XObject>> xobjects_;
  std::map<QPDFObjGen, bool> states_;  // groups the default configuration names in /ON or /OFF
  bool baseOn_ = true;
};

}  // namespace orvan::markwell
