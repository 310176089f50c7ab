// Reading qpdf's objects as a reader takes them: a key of anything that is no dictionary, or an item beyond an
// array's end, is null. qpdf answers the same but notes a warning each time, which would count as a repair of
// the file. Part of the qpdf seam: only the pdf_*.cpp files include it.
#pragma once

#include <optional>
#include <string>

#include <qpdf/QPDFObjectHandle.hh>

#include "geometry.h"

namespace orvan::markwell {

inline QPDFObjectHandle Key(QPDFObjectHandle dict, const std::string& key) {
  return dict.isDictionary() ? dict.getKey(key) : QPDFObjectHandle::newNull();
}

inline QPDFObjectHandle Item(QPDFObjectHandle array, int index) {
  return array.isArray() && index >= 0 && index < array.getArrayNItems() ? array.getArrayItem(index)
                                                                          : QPDFObjectHandle::newNull();
}

// A rectangle as readers take it, its corners in any order; nothing for anything else.
inline std::optional<Box> BoxOf(QPDFObjectHandle value) {
  if (!value.isRectangle()) return std::nullopt;
  const auto r = value.getArrayAsRectangle();
  return Normalised(r.llx, r.lly, r.urx, r.ury);
}

}  // namespace orvan::markwell
