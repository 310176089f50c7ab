// The record a marked page keeps of this program's frame: the content streams the frame added and the page's
// boxes as they were, so that marking again takes the frame off and the check sees the page as it was. Part of
// the qpdf seam: only the pdf_*.cpp files include it.
#pragma once

#include <map>
#include <string>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace orvan::markwell {

// The boxes marking grows, and so records.
inline constexpr const char* kGrownBoxKeys[] = {"/MediaBox", "/CropBox", "/BleedBox"};

class FrameRecords {
public:
  explicit FrameRecords(QPDF& pdf) : pdf_(pdf) {}

  // Whether the page carries a record.
  static bool On(QPDFObjectHandle page);
  // The recorded box entries: a dictionary holding those of kGrownBoxKeys the page had.
  static QPDFObjectHandle BoxesBefore(QPDFObjectHandle page);
  // The streams the frame added to the page's contents, the frame's own last.
  static QPDFObjectHandle AddedStreams(QPDFObjectHandle page);

  // Takes an earlier frame off the page: its streams out of the contents, the recorded boxes back.
  static void Remove(QPDFObjectHandle page);
  // Records what was added and the box entries before. Pages alike share one record, as they share the
  // frame's streams: nested dictionaries on every page doubled the time of writing a large document.
  void add(QPDFObjectHandle page, QPDFObjectHandle boxesBefore, QPDFObjectHandle added);

private:
  QPDF& pdf_;
  std::map<std::string, QPDFObjectHandle> shared_;  // by what they hold
};

}  // namespace orvan::markwell
