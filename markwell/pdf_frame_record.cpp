// The frame record on qpdf's objects.
#include "pdf_frame_record.h"

#include <set>

#include "pdf_objects.h"

namespace orvan::markwell {
namespace {

const char* const kRecordKey = "/OrvanMarkwell";

}  // namespace

bool FrameRecords::On(QPDFObjectHandle page) { return Key(page, kRecordKey).isDictionary(); }

QPDFObjectHandle FrameRecords::BoxesBefore(QPDFObjectHandle page) {
  return Key(Key(page, kRecordKey), "/Boxes");
}

QPDFObjectHandle FrameRecords::AddedStreams(QPDFObjectHandle page) {
  return Key(Key(page, kRecordKey), "/Streams");
}

void FrameRecords::Remove(QPDFObjectHandle page) {
  auto record = Key(page, kRecordKey);
  if (!record.isDictionary()) return;
  std::set<QPDFObjGen> added;
  if (auto streams = Key(record, "/Streams"); streams.isArray()) {
    for (auto& stream : streams.aitems()) added.insert(stream.getObjGen());
  }
  auto contents = Key(page, "/Contents");
  if (contents.isArray()) {
    auto kept = QPDFObjectHandle::newArray();
    for (auto& item : contents.aitems()) {
      if (!added.count(item.getObjGen())) kept.appendItem(item);
    }
    if (kept.getArrayNItems() == 1) {
      page.replaceKey("/Contents", kept.getArrayItem(0));
    } else if (kept.getArrayNItems() == 0) {
      page.removeKey("/Contents");
    } else {
      page.replaceKey("/Contents", kept);
    }
  }
  auto boxes = Key(record, "/Boxes");
  for (const char* key : kGrownBoxKeys) {
    if (boxes.isDictionary() && boxes.hasKey(key)) {
      page.replaceKey(key, Key(boxes, key));
    } else {
      page.removeKey(key);
    }
  }
  page.removeKey(kRecordKey);
}

void FrameRecords::add(QPDFObjectHandle page, QPDFObjectHandle boxesBefore, QPDFObjectHandle added) {
  auto& record = shared_[boxesBefore.unparse() + added.unparse()];
  if (!record.isInitialized()) {
    record = pdf_.makeIndirectObject(QPDFObjectHandle::newDictionary());
    record.replaceKey("/Boxes", boxesBefore);
    record.replaceKey("/Streams", added);
  }
  page.replaceKey(kRecordKey, record);
}

}  // namespace orvan::markwell
