// PdfDocument on qpdf's C++ library.
#include "pdf_document.h"

#include <cmath>
#include <exception>
#include <map>
#include <new>
#include <stdexcept>

#include <qpdf/Pl_Discard.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "content_nesting.h"
#include "pdf_frame_record.h"
#include "pdf_layers.h"
#include "pdf_objects.h"
#include "pdf_resources.h"

namespace orvan::markwell {
namespace {

std::string Describe(const std::exception& e) {
  if (const auto* pdf = dynamic_cast<const QPDFExc*>(&e)) return pdf->getMessageDetail();
  return e.what();
}

// Runs one operation, turning qpdf's exceptions into the operation's error, told where it happened unless
// where is empty: the seam's one catch.
template <class Body>
Status Guarded(const std::string& where, Body&& body) {
  std::string why;
  try {
    body();
    return std::nullopt;
  } catch (const std::exception& e) {
    why = Describe(e);
  } catch (...) {
    why = "unexpected failure";
  }
  return where.empty() ? Error{why} : Within(where, Error{why});
}

std::string PageName(int page) { return "page " + std::to_string(page + 1); }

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

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// One content stream decoded as readers decode it into sink; throws when it does not decode.
void Decode(QPDFObjectHandle stream, Pipeline& sink) {
  if (!stream.isStream()) throw std::runtime_error("content that is no stream");
  bool filtered = false;
  if (!stream.pipeStreamData(&sink, &filtered, 0, qpdf_dl_specialized, true) || !filtered)
    throw std::runtime_error("errors while decoding content stream " + stream.getObjGen().unparse(' '));
}

std::string Decoded(QPDFObjectHandle stream) {
  std::string data;
  Pl_String sink("content", nullptr, data);
  Decode(stream, sink);
  return data;
}

// What the page tree above a page gives it for an inheritable key.
QPDFObjectHandle Inherited(QPDFObjectHandle page, const std::string& key) {
  auto node = page.getKey("/Parent");
  for (int depth = 0; node.isDictionary() && depth < 64; ++depth, node = node.getKey("/Parent")) {
    if (node.hasKey(key)) return node.getKey(key);
  }
  return QPDFObjectHandle::newNull();
}

}  // namespace

struct PdfDocument::Impl {
  std::string data;  // the file's bytes when read whole; outlives pdf, which reads them
  QPDF pdf;
  std::vector<QPDFPageObjectHelper> pages;
  std::map<std::string, QPDFObjectHandle> streams;  // the frame's streams by content, made on first use
  std::unique_ptr<FrameLayers> layers;
  std::unique_ptr<FrameRecords> records;
  std::unique_ptr<PdfResourceCache> resources;
  std::map<QPDFObjGen, std::string> frameStreams;  // read back, by the record's streams

  QPDFObjectHandle sharedStream(const std::string& content) {
    auto& stream = streams[content];
    if (!stream.isInitialized()) stream = QPDFObjectHandle::newStream(&pdf, content);
    return stream;
  }
};

PdfDocument::PdfDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PdfDocument::~PdfDocument() = default;

Result<std::unique_ptr<PdfDocument>> PdfDocument::Open(OwnedFile file, const std::string& name, Use use) {
  auto impl = std::make_unique<Impl>();
  impl->pdf.setSuppressWarnings(true);
  try {
    if (!ReadWhole(file.get(), impl->data)) {
      impl->pdf.processFile(name.c_str(), file.release(), true);
    } else {
      file.reset();
      impl->pdf.processMemoryFile(name.c_str(), impl->data.data(), impl->data.size());
    }
  } catch (const QPDFExc& e) {
    if (e.getErrorCode() == qpdf_e_password) return Error{"encrypted, and it needs a password to open"};
    return Error{"cannot be read as PDF: " + e.getMessageDetail()};
  } catch (const std::exception& e) {
    return Error{std::string("cannot be read as PDF: ") + e.what()};
  } catch (...) {
    return Error{"cannot be read as PDF"};
  }
  bool mayChange = true;
  if (auto error = Guarded("damaged page tree", [&] {
        // Inherited attributes are read through the page tree and never pushed down to the pages: that cost a
        // third of marking a large document, and a marked page's record then names only its own boxes.
        if (use == Use::Change) mayChange = !impl->pdf.isEncrypted() || impl->pdf.allowModifyOther();
        if (!mayChange) return;
        impl->pages = QPDFPageDocumentHelper(impl->pdf).getAllPages();
      }))
    return *error;
  if (!mayChange) return Error{"encrypted, and its permissions do not allow changes"};
  if (impl->pages.empty()) return Error{"has no pages"};
  impl->layers = std::make_unique<FrameLayers>(impl->pdf);
  impl->records = std::make_unique<FrameRecords>(impl->pdf);
  return std::unique_ptr<PdfDocument>(new PdfDocument(std::move(impl)));
}

int PdfDocument::pageCount() const { return static_cast<int>(impl_->pages.size()); }

Result<PageBoxes> PdfDocument::boxes(int page) const {
  PageBoxes boxes;
  auto& helper = impl_->pages[static_cast<std::size_t>(page)];
  if (auto error = Guarded("", [&] {
        const auto media = BoxOf(helper.getAttribute("/MediaBox", false));
        if (!media) throw std::runtime_error("no valid MediaBox");
        boxes.media = *media;
        boxes.crop = BoxOf(helper.getAttribute("/CropBox", false));
        auto dict = helper.getObjectHandle();
        boxes.bleed = BoxOf(dict.getKey("/BleedBox"));
        boxes.trim = BoxOf(dict.getKey("/TrimBox"));
        boxes.art = BoxOf(dict.getKey("/ArtBox"));
        if (auto rotate = helper.getAttribute("/Rotate", false); rotate.isNumber()) {
          const double turn = rotate.getNumericValue();
          boxes.rotate = std::abs(turn) < 1e6 ? static_cast<int>(turn) : 0;
        }
        if (auto unit = dict.getKey("/UserUnit"); unit.isNumber()) boxes.userUnit = unit.getNumericValue();
      }))
    return *error;
  return boxes;
}

std::optional<PageBoxes> PdfDocument::boxesBeforeFrame(int page) const {
  auto dict = impl_->pages[static_cast<std::size_t>(page)].getObjectHandle();
  if (!FrameRecords::On(dict)) return std::nullopt;
  auto now = boxes(page);
  if (!now) return std::nullopt;
  PageBoxes before = *now;
  auto recorded = FrameRecords::BoxesBefore(dict);
  if (!recorded.isDictionary()) return before;
  // A box the page did not have itself came from the page tree, which marking leaves as it was.
  const auto box = [&](const char* key) {
    auto value = recorded.getKey(key);
    return BoxOf(value.isNull() ? Inherited(dict, key) : value);
  };
  if (auto media = box("/MediaBox")) before.media = *media;
  before.crop = box("/CropBox");
  before.bleed = BoxOf(recorded.getKey("/BleedBox"));
  return before;
}

Status PdfDocument::removeEarlierFrame(int page) {
  return Guarded(PageName(page),
                 [&] { FrameRecords::Remove(impl_->pages[static_cast<std::size_t>(page)].getObjectHandle()); });
}

Result<LayerNames> PdfDocument::layerNames(int page, bool withSquares) {
  LayerNames names;
  if (auto error = Guarded(PageName(page), [&] {
        names = impl_->layers->namesOn(impl_->pages[static_cast<std::size_t>(page)], withSquares);
      }))
    return *error;
  return names;
}

Status PdfDocument::addFrame(int page, const std::string& content, const GrownBoxes& grown) {
  return Guarded(PageName(page), [&] {
    auto& helper = impl_->pages[static_cast<std::size_t>(page)];
    auto dict = helper.getObjectHandle();

    auto before = QPDFObjectHandle::newDictionary();
    for (const char* key : kGrownBoxKeys) {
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
    impl_->records->add(dict, before, added);
  });
}

Status PdfDocument::write(std::FILE* out) {
  return Guarded("cannot write", [&] {
    impl_->layers->dropUnused(impl_->pages);
    QPDFWriter writer(impl_->pdf);
    writer.setOutputFile("output", out, false);
    writer.setMinimumPDFVersion("1.5");
    writer.write();
  });
}

Status PdfDocument::checkFrameWritten(int page, const std::string& frameContent) {
  return Guarded(PageName(page), [&] {
    auto dict = impl_->pages[static_cast<std::size_t>(page)].getObjectHandle();
    auto added = FrameRecords::AddedStreams(dict);
    if (!added.isArray() || added.getArrayNItems() == 0) throw std::runtime_error("the frame is missing");
    // The frame's streams are shared by pages alike: each is read once.
    auto readOnce = [&](QPDFObjectHandle stream) -> const std::string& {
      auto [at, fresh] = impl_->frameStreams.try_emplace(stream.getObjGen());
      if (fresh) at->second = Decoded(stream);
      return at->second;
    };
    auto contents = dict.getKey("/Contents");
    const std::vector<QPDFObjectHandle> streams = contents.isArray() ? contents.getArrayAsVector()
                                                                     : std::vector<QPDFObjectHandle>{contents};
    for (const auto& stream : streams) {
      bool frameStream = false;
      for (auto& item : added.aitems()) frameStream = frameStream || item.getObjGen() == stream.getObjGen();
      if (frameStream) {
        readOnce(stream);
      } else {
        Pl_Discard discard;
        Decode(stream, discard);
      }
    }
    const auto last = added.getArrayItem(added.getArrayNItems() - 1);
    if (streams.empty() || streams.back().getObjGen() != last.getObjGen() || !readOnce(last).ends_with(frameContent))
      throw std::runtime_error("the frame is missing");
  });
}

Result<PageSource> PdfDocument::pageSource(int page) {
  PageSource source;
  auto& helper = impl_->pages[static_cast<std::size_t>(page)];
  if (!impl_->resources) impl_->resources = std::make_unique<PdfResourceCache>(impl_->pdf);
  auto& cache = *impl_->resources;
  if (auto error = Guarded("", [&] {
        auto contents = helper.getObjectHandle().getKey("/Contents");
        const std::vector<QPDFObjectHandle> streams = contents.isArray() ? contents.getArrayAsVector()
                                                                         : std::vector<QPDFObjectHandle>{contents};
        for (auto stream : streams) {
          if (stream.isNull()) continue;
          source.content += Decoded(stream);
          source.content += '\n';
        }
        source.resources = cache.scope(helper.getAttribute("/Resources", false));
        auto annotations = helper.getObjectHandle().getKey("/Annots");
        if (!annotations.isArray()) return;
        for (auto& annotation : annotations.aitems()) {
          if (!annotation.isDictionary()) continue;
          // Only what prints reaches the cutter: hidden annotations and those without the print flag do not.
          const int flags = annotation.getKey("/F").isInteger() ? annotation.getKey("/F").getIntValueAsInt() : 0;
          if ((flags & 2) || !(flags & 4)) continue;
          if (annotation.getKey("/OC").isDictionary() && !cache.layer(annotation.getKey("/OC")).visible) continue;
          auto appearance = Key(Key(annotation, "/AP"), "/N");
          if (appearance.isDictionary() && !appearance.isStream()) {
            auto state = annotation.getKey("/AS");
            appearance = state.isName() ? Key(appearance, state.getName()) : QPDFObjectHandle::newNull();
          }
          const auto rect = BoxOf(annotation.getKey("/Rect"));
          auto form = cache.xobject(appearance);
          if (!form || !rect) continue;
          // The appearance's box, through its matrix, is fitted onto the annotation's rectangle.
          const Box box = form->bbox.value_or(*rect);
          const Box shown = Through(form->matrix, box);
          const double sx = shown.width() > 0 ? rect->width() / shown.width() : 1;
          const double sy = shown.height() > 0 ? rect->height() / shown.height() : 1;
          source.annotations.push_back(
              {form, Matrix{sx, 0, 0, sy, rect->llx - shown.llx * sx, rect->lly - shown.lly * sy}, *rect});
        }
      }))
    return *error;
  return source;
}

std::vector<std::string> PdfDocument::takeWarnings() {
  std::vector<std::string> lines;
  for (auto& warning : impl_->pdf.getWarnings()) lines.push_back(warning.getMessageDetail());
  return lines;
}

}  // namespace orvan::markwell
