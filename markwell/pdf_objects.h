// Reading qpdf's objects as a reader takes them: a key of anything that is no dictionary, or an item beyond an
// array's end, is null. qpdf answers the same but notes a warning each time, which would count as a repair of
// the file. Part of the qpdf seam: only the pdf_*.cpp files include it.
#pragma once

#include <string>

#include <qpdf/QPDFObjectHandle.hh>

namespace orvan::markwell {

inline QPDFObjectHandle Key(QPDFObjectHandle dict, const std::string& key) {
  return dict.isDictionary() ? dict.getKey(key) : QPDFObjectHandle::newNull();
}

inline QPDFObjectHandle Item(QPDFObjectHandle array, int index) {
  return array.isArray() && index >= 0 && index < array.getArrayNItems() ? array.getArrayItem(index)
                                                                          : QPDFObjectHandle::newNull();
}

}  // namespace orvan::markwell
