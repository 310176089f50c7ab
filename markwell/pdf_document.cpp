// PdfDocument on qpdf's C++ library.
#include "pdf_document.h"

#include <cmath>
#include <exception>
#include <map>
#include <new>
#include <set>
#include <stdexcept>

#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "content_nesting.h"

namespace orvan::markwell {
namespace {

// The page's record of this program's frame: the streams it added and the boxes as they were.
const char* const kRecordKey = "/OrvanMarkwell";
// Marks the optional content groups this program made, by the layer each stands for.
const char* const kLayerKey = "/OrvanMarkwellLayer";
const char* const kGrownBoxes[] = {"/MediaBox", "/CropBox", "/BleedBox"};

std::string Describe(const std::exception& e) {
  if (const auto* pdf = dynamic_cast<const QPDFExc*>(&e)) return pdf->getMessageDetail();
  return e.what();
}

// Runs one operation, turning qpdf's exceptions into the operation's message.
template <class Body>
std::string Guarded(const std::string& what, Body&& body) {
  try {
    body();
    return {};
  } catch (const std::exception& e) {
    return what + ": " + Describe(e);
  } catch (...) {
    return what + ": unexpected failure";
  }
}

std::optional<Box> BoxOf(QPDFObjectHandle value) {
  if (!value.isRectangle()) return std::nullopt;
  const auto r = value.getArrayAsRectangle();
  return Normalised(r.llx, r.lly, r.urx, r.ury);
}

// Grown edges are whole units, written as integers: the same text qpdf writes for such a real, without the
// stream formatting it costs per number.
QPDFObjectHandle NumberOf(double value) {
  if (std::abs(value) < 1e15 && value == std::floor(value))
    return QPDFObjectHandle::newInteger(static_cast<long long>(value));
  return QPDFObjectHandle::newReal(value);
}

QPDFObjectHandle ArrayOf(const Box& box) {
  return QPDFObjectHandle::newArray({NumberOf(box.llx), NumberOf(box.lly), NumberOf(box.urx), NumberOf(box.ury)});
}

// Parsing from memory takes a third less time than through the file's many seeks and short reads; files
// too large to hold twice in a 32-bit process's memory stay on disk. False leaves the file at its start.
bool ReadWhole(std::FILE* file, std::string& data) {
  constexpr long kLargest = 64L << 20;
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file);
  std::rewind(file);
  if (size < 0 || size > kLargest) return false;
  try {
    data.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (std::fread(data.data(), 1, data.size(), file) == data.size() && std::fgetc(file) == EOF) return true;
  data.clear();
  std::rewind(file);
  return false;
}

// The dictionary or array under key, made when the key holds none.
QPDFObjectHandle ChildIn(QPDFObjectHandle parent, const std::string& key, bool array) {
  auto child = parent.getKey(key);
  if (array ? child.isArray() : child.isDictionary()) return child;
  child = array ? QPDFObjectHandle::newArray() : QPDFObjectHandle::newDictionary();
  parent.replaceKey(key, child);
  return child;
}
QPDFObjectHandle DictionaryIn(QPDFObjectHandle parent, const std::string& key) { return ChildIn(parent, key, false); }
QPDFObjectHandle ArrayIn(QPDFObjectHandle parent, const std::string& key) { return ChildIn(parent, key, true); }

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

}  // namespace

struct PdfDocument::Impl {
  std::string data;  // the file's bytes when read whole; outlives pdf, which reads them
  QPDF pdf;
  std::vector<QPDFPageObjectHelper> pages;
  QPDFObjectHandle layers[2];  // Regmark, Cut Out Squares; made on first use
  std::map<std::string, QPDFObjectHandle> streams;  // by content, made on first use
  std::map<std::string, QPDFObjectHandle> records;  // by what they hold, made on first use
  QPDFObjectHandle properties;  // made on first use

  // Pages alike share one record, as they share the frame's streams: nested dictionaries on every page
  // doubled the time of writing a large document.
  QPDFObjectHandle sharedRecord(QPDFObjectHandle before, QPDFObjectHandle added) {
    auto& record = records[before.unparse() + added.unparse()];
    if (!record.isInitialized()) {
      record = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
      record.replaceKey("/Boxes", before);
      record.replaceKey("/Streams", added);
    }
    return record;
  }

  QPDFObjectHandle sharedStream(const std::string& content) {
    auto& stream = streams[content];
    if (!stream.isInitialized()) stream = QPDFObjectHandle::newStream(&pdf, content);
    return stream;
  }

  QPDFObjectHandle layer(int which) {
    if (layers[which].isInitialized() && !layers[which].isNull()) return layers[which];
    const char* const tag = which == 0 ? "/Regmark" : "/CutOutSquares";
    const char* const title = which == 0 ? "Regmark" : "Cut Out Squares";
    auto properties = DictionaryIn(pdf.getRoot(), "/OCProperties");
    auto groups = ArrayIn(properties, "/OCGs");
    for (auto& group : groups.aitems()) {
      if (group.isDictionary() && group.getKey(kLayerKey).isNameAndEquals(tag)) return layers[which] = group;
    }
    auto group = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    group.replaceKey("/Type", QPDFObjectHandle::newName("/OCG"));
    group.replaceKey("/Name", QPDFObjectHandle::newUnicodeString(title));
    group.replaceKey(kLayerKey, QPDFObjectHandle::newName(tag));
    groups.appendItem(group);
    auto defaults = DictionaryIn(properties, "/D");
    if (auto order = defaults.getKey("/Order"); order.isArray()) {
      order.appendItem(group);
    } else if (order.isNull()) {
      defaults.replaceKey("/Order", QPDFObjectHandle::newArray({group}));
    }
    if (defaults.getKey("/BaseState").isNameAndEquals("/OFF")) ArrayIn(defaults, "/ON").appendItem(group);
    return layers[which] = group;
  }

  // A layer an earlier run made and this run draws nothing on (the squares, marked again without them) goes,
  // so that marking again gives what marking the original gives.
  void dropUnusedLayers() {
    auto properties = pdf.getRoot().getKey("/OCProperties");
    auto groups = properties.getKey("/OCGs");
    if (!groups.isArray()) return;
    for (int which = 0; which < 2; ++which) {
      if (layers[which].isInitialized()) continue;
      const char* const tag = which == 0 ? "/Regmark" : "/CutOutSquares";
      for (auto& group : groups.aitems()) {
        if (group.isDictionary() && group.getKey(kLayerKey).isNameAndEquals(tag)) forget(group);
      }
    }
  }

  void forget(QPDFObjectHandle group) {
    const QPDFObjGen gone = group.getObjGen();
    auto properties = pdf.getRoot().getKey("/OCProperties");
    auto defaults = properties.getKey("/D");
    for (auto list : {properties.getKey("/OCGs"), defaults.getKey("/Order"), defaults.getKey("/ON"),
                      defaults.getKey("/OFF")}) {
      if (!list.isArray()) continue;
      for (int i = list.getArrayNItems() - 1; i >= 0; --i) {
        if (list.getArrayItem(i).getObjGen() == gone) list.eraseItem(i);
      }
    }
    for (auto& page : pages) {
      auto names = page.getObjectHandle().getKey("/Resources").getKey("/Properties");
      if (!names.isDictionary()) continue;
      for (auto& key : names.getKeys()) {
        if (names.getKey(key).getObjGen() == gone) names.removeKey(key);
      }
    }
  }
};

PdfDocument::PdfDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PdfDocument::~PdfDocument() = default;

PdfDocument::Opened PdfDocument::Open(std::FILE* file, const std::string& name) {
  auto impl = std::make_unique<Impl>();
  impl->pdf.setSuppressWarnings(true);
  try {
    if (!ReadWhole(file, impl->data)) {
      impl->pdf.processFile(name.c_str(), file, true);
    } else {
      std::fclose(file);
      impl->pdf.processMemoryFile(name.c_str(), impl->data.data(), impl->data.size());
    }
  } catch (const QPDFExc& e) {
    if (e.getErrorCode() == qpdf_e_password) return {nullptr, "encrypted, and it needs a password to open"};
    return {nullptr, "cannot be read as PDF: " + e.getMessageDetail()};
  } catch (const std::exception& e) {
    return {nullptr, std::string("cannot be read as PDF: ") + e.what()};
  } catch (...) {
    return {nullptr, "cannot be read as PDF"};
  }
  bool mayChange = true;
  std::string error = Guarded("damaged page tree", [&] {
    mayChange = !impl->pdf.isEncrypted() || impl->pdf.allowModifyOther();
    if (!mayChange) return;
    impl->pdf.pushInheritedAttributesToPage();
    impl->pages = QPDFPageDocumentHelper(impl->pdf).getAllPages();
  });
  if (!mayChange) return {nullptr, "encrypted, and its permissions do not allow changes"};
  if (!error.empty()) return {nullptr, error};
  if (impl->pages.empty()) return {nullptr, "has no pages"};
  return {std::unique_ptr<PdfDocument>(new PdfDocument(std::move(impl))), {}};
}

int PdfDocument::pageCount() const { return static_cast<int>(impl_->pages.size()); }

std::string PdfDocument::version() const { return impl_->pdf.getPDFVersion(); }

std::string PdfDocument::removeEarlierFrame(int page) {
  return Guarded("page " + std::to_string(page + 1), [&] {
    auto dict = impl_->pages[page].getObjectHandle();
    auto record = dict.getKey(kRecordKey);
    if (!record.isDictionary()) return;
    std::set<QPDFObjGen> added;
    for (auto& stream : record.getKey("/Streams").aitems()) added.insert(stream.getObjGen());
    auto contents = dict.getKey("/Contents");
    if (contents.isArray()) {
      auto kept = QPDFObjectHandle::newArray();
      for (auto& item : contents.aitems()) {
        if (!added.count(item.getObjGen())) kept.appendItem(item);
      }
      if (kept.getArrayNItems() == 1) {
        dict.replaceKey("/Contents", kept.getArrayItem(0));
      } else if (kept.getArrayNItems() == 0) {
        dict.removeKey("/Contents");
      } else {
        dict.replaceKey("/Contents", kept);
      }
    }
    auto boxes = record.getKey("/Boxes");
    for (const char* key : kGrownBoxes) {
      if (boxes.isDictionary() && boxes.hasKey(key)) {
        dict.replaceKey(key, boxes.getKey(key));
      } else {
        dict.removeKey(key);
      }
    }
    dict.removeKey(kRecordKey);
  });
}

std::string PdfDocument::readBoxes(int page, PageBoxes& boxes) const {
  return Guarded("page " + std::to_string(page + 1), [&] {
    auto dict = impl_->pages[page].getObjectHandle();
    const auto media = BoxOf(dict.getKey("/MediaBox"));
    if (!media) throw std::runtime_error("no valid MediaBox");
    boxes = PageBoxes{};
    boxes.media = *media;
    boxes.crop = BoxOf(dict.getKey("/CropBox"));
    boxes.bleed = BoxOf(dict.getKey("/BleedBox"));
    boxes.trim = BoxOf(dict.getKey("/TrimBox"));
    boxes.art = BoxOf(dict.getKey("/ArtBox"));
    if (auto rotate = dict.getKey("/Rotate"); rotate.isNumber()) {
      const double turn = rotate.getNumericValue();
      boxes.rotate = std::abs(turn) < 1e6 ? static_cast<int>(turn) : 0;
    }
    if (auto unit = dict.getKey("/UserUnit"); unit.isNumber()) boxes.userUnit = unit.getNumericValue();
  });
}

std::string PdfDocument::layerNames(int page, bool withSquares, LayerNames& names) {
  return Guarded("page " + std::to_string(page + 1), [&] {
    auto resources = DictionaryIn(impl_->pages[page].getObjectHandle(), "/Resources");
    auto properties = resources.getKey("/Properties");
    if (!properties.isDictionary()) {
      // Pages without names of their own share one dictionary of the frame's names.
      if (!impl_->properties.isInitialized())
        impl_->properties = impl_->pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
      properties = impl_->properties;
      resources.replaceKey("/Properties", properties);
    }
    auto nameFor = [&](int which, const std::string& stem) {
      auto group = impl_->layer(which);
      for (auto& [key, value] : properties.ditems()) {
        if (value.getObjGen() == group.getObjGen()) return key.substr(1);
      }
      std::string name = stem;
      for (int n = 1; properties.hasKey("/" + name); ++n) name = stem + std::to_string(n);
      properties.replaceKey("/" + name, group);
      return name;
    };
    names.regmark = nameFor(0, "OrvanRegmark");
    if (withSquares) names.cutOutSquares = nameFor(1, "OrvanCutOutSquares");
  });
}

std::string PdfDocument::addFrame(int page, const std::string& content, const GrownBoxes& grown) {
  return Guarded("page " + std::to_string(page + 1), [&] {
    auto& helper = impl_->pages[page];
    auto dict = helper.getObjectHandle();

    auto before = QPDFObjectHandle::newDictionary();
    for (const char* key : kGrownBoxes) {
      if (dict.hasKey(key)) before.replaceKey(key, dict.getKey(key));
    }

    // The wrapper's opening stream holds only saves and the closing one the restores and the frame: pages
    // alike share them, which keeps large documents quick to write and small.
    auto added = QPDFObjectHandle::newArray();
    auto contents = QPDFObjectHandle::newArray();
    std::string closing;
    auto own = dict.getKey("/Contents");
    if (own.isStream() || own.isArray()) {
      // The wrapper must contain content that restores more states than it saved or leaves some saved.
      std::string decoded;
      Pl_String sink("page content", nullptr, decoded);
      helper.pipeContents(&sink);
      const Nesting nesting = ScanNesting(decoded);
      const int opened = 1 - nesting.lowest;
      const int closed = opened + nesting.depth;
      auto prefix = impl_->sharedStream(Repeated("q\n", opened));
      closing = "\n";
      closing += Repeated("Q\n", closed);
      contents.appendItem(prefix);
      if (own.isStream()) {
        contents.appendItem(own);
      } else {
        for (auto& item : own.aitems()) contents.appendItem(item);
      }
      added.appendItem(prefix);
    }
    auto marks = impl_->sharedStream(closing + content);
    contents.appendItem(marks);
    added.appendItem(marks);

    dict.replaceKey("/Contents", contents);
    dict.replaceKey("/MediaBox", ArrayOf(grown.media));
    if (grown.crop) dict.replaceKey("/CropBox", ArrayOf(*grown.crop));
    if (grown.bleed) dict.replaceKey("/BleedBox", ArrayOf(*grown.bleed));
    dict.replaceKey(kRecordKey, impl_->sharedRecord(before, added));
  });
}

std::string PdfDocument::decodedContent(int page, std::string& content) const {
  return Guarded("page " + std::to_string(page + 1), [&] {
    content.clear();
    Pl_String sink("page content", nullptr, content);
    impl_->pages[page].pipeContents(&sink);
  });
}

bool PdfDocument::hasFrameRecord(int page) const {
  return impl_->pages[page].getObjectHandle().getKey(kRecordKey).isDictionary();
}

std::string PdfDocument::write(std::FILE* out) {
  return Guarded("cannot write", [&] {
    impl_->dropUnusedLayers();
    QPDFWriter writer(impl_->pdf);
    writer.setOutputFile("output", out, false);
    writer.setMinimumPDFVersion("1.5");
    writer.write();
  });
}

std::vector<std::string> PdfDocument::takeWarnings() {
  std::vector<std::string> lines;
  for (auto& warning : impl_->pdf.getWarnings()) lines.push_back(warning.getMessageDetail());
  return lines;
}

}  // namespace orvan::markwell
