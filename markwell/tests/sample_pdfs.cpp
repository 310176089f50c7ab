// Test PDFs made with qpdf.
#include "sample_pdfs.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "pdf_frame.h"

namespace orvan::markwell::test {
namespace {

QPDFObjectHandle Rect(const Box& b) {
  return QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(b.llx, b.lly, b.urx, b.ury));
}

std::string Artwork(const Box& b) {
  const double w = b.width(), h = b.height();
  char text[512];
  std::snprintf(text, sizeof text,
                "q 0.9 0.1 0.1 rg %.2f %.2f %.2f %.2f re f Q\n"
                "0.1 0.3 0.9 RG 4 w %.2f %.2f m %.2f %.2f l S\n"
                "q 0 0.6 0.2 rg %.2f %.2f %.2f %.2f re f Q\n"
                "Q 2 0 0 2 0 0 cm 1 1 0 rg\n"
                "q 0.5 0 0 0.5 0 0 cm 0 0 1 rg\n",
                b.llx + w * 0.1, b.lly + h * 0.1, w * 0.5, h * 0.4, b.llx + w * 0.05, b.lly + h * 0.05,
                b.urx - w * 0.05, b.ury - h * 0.05, b.llx + w * 0.6, b.lly + h * 0.6, w * 0.3, h * 0.3);
  return text;
}

QPDFObjectHandle Spot(const std::string& name, const std::string& cmyk) {
  return QPDFObjectHandle::parse("[/Separation /" + name + " /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [" +
                                 cmyk + "] /N 1 >>]");
}

// What the extra drawing of a page names, and a layer for a frame it draws.
void AddDrawing(QPDF& pdf, QPDFObjectHandle page, const SamplePage& sample, std::string& content) {
  auto resources = page.getKey("/Resources");
  auto spaces = QPDFObjectHandle::newDictionary();
  spaces.replaceKey("/CC", Spot("CutContour", "0 1 0 0"));
  spaces.replaceKey("/KC", Spot("KissCut", "0.6 0 1 0"));
  spaces.replaceKey("/CR", Spot("Crease", "1 0 0 0"));
  spaces.replaceKey("/PF", Spot("Perforation", "0 0.6 1 0"));
  spaces.replaceKey("/XX", Spot("cutcontour", "0 1 0 0"));
  resources.replaceKey("/ColorSpace", spaces);
  if (!sample.form.empty()) {
    auto form = QPDFObjectHandle::newStream(&pdf, sample.form);
    const Matrix& m = sample.formMatrix;
    form.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    form.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    form.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[-10000 -10000 10000 10000]"));
    form.getDict().replaceKey("/Matrix", QPDFObjectHandle::newArray(QPDFMatrix(m.a, m.b, m.c, m.d, m.e, m.f)));
    form.getDict().replaceKey("/Resources", resources.shallowCopy());
    resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    resources.getKey("/XObject").replaceKey("/Fm", form);
  }
  if (sample.frameAround) {
    auto group = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        std::string("<< /Type /OCG /Name (") + (sample.frameOnRegmark ? "Regmark" : "Marks") + ") >>"));
    auto root = pdf.getRoot();
    if (!root.getKey("/OCProperties").isDictionary())
      root.replaceKey("/OCProperties", QPDFObjectHandle::parse("<< /OCGs [] /D << /Order [] >> >>"));
    root.getKey("/OCProperties").getKey("/OCGs").appendItem(group);
    resources.replaceKey("/Properties", QPDFObjectHandle::newDictionary());
    resources.getKey("/Properties").replaceKey("/Frame", group);
    content += "\n" + DrawFrame(*sample.frameAround, PageView{}, false, LayerNames{"Frame", ""}).content;
  }
  content += "\n" + sample.extra + "\n";
  if (!sample.annotation.empty()) {
    auto appearance = QPDFObjectHandle::newStream(&pdf, sample.annotation);
    const Box& r = sample.annotationRect;
    appearance.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    appearance.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    appearance.getDict().replaceKey("/BBox", Rect({0, 0, r.width(), r.height()}));
    appearance.getDict().replaceKey("/Resources", resources.shallowCopy());
    auto annotation = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Square /F 4 >>"));
    annotation.replaceKey("/Rect", Rect(r));
    annotation.replaceKey("/AP", QPDFObjectHandle::newDictionary());
    annotation.getKey("/AP").replaceKey("/N", appearance);
    page.replaceKey("/Annots", QPDFObjectHandle::newArray({annotation}));
  }
}

}  // namespace

void WritePdf(const std::string& path, const std::vector<SamplePage>& pages, bool withStructure) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFPageDocumentHelper helper(pdf);
  for (const auto& sample : pages) {
    auto page = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    if (!sample.inherited) {
      page.replaceKey("/MediaBox", Rect(sample.media));
      if (sample.rotate) page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(sample.rotate));
    }
    if (sample.crop) page.replaceKey("/CropBox", Rect(*sample.crop));
    if (sample.bleed) page.replaceKey("/BleedBox", Rect(*sample.bleed));
    if (sample.trim) page.replaceKey("/TrimBox", Rect(*sample.trim));
    if (sample.art) page.replaceKey("/ArtBox", Rect(*sample.art));
    if (sample.userUnit != 1) page.replaceKey("/UserUnit", QPDFObjectHandle::newReal(sample.userUnit, 3));
    page.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
    std::string drawn = Artwork(sample.art.value_or(sample.media));
    if (!sample.extra.empty() || !sample.form.empty() || !sample.annotation.empty() || sample.frameAround)
      AddDrawing(pdf, page, sample, drawn);
    auto content = QPDFObjectHandle::newStream(&pdf);
    content.replaceStreamData(drawn,
                              sample.undecodable ? QPDFObjectHandle::newName("/FlateDecode") : QPDFObjectHandle::newNull(),
                              QPDFObjectHandle::newNull());
    page.replaceKey("/Contents", content);
    helper.addPage(page, false);
    if (sample.inherited) {
      auto tree = pdf.getRoot().getKey("/Pages");
      tree.replaceKey("/MediaBox", Rect(sample.media));
      if (sample.rotate) tree.replaceKey("/Rotate", QPDFObjectHandle::newInteger(sample.rotate));
    }
  }
  if (withStructure) {
    auto first = helper.getAllPages().front().getObjectHandle();
    auto outlines = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines /Count 1 >>"));
    auto item = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Title (Chapter one) >>"));
    item.replaceKey("/Parent", outlines);
    item.replaceKey("/Dest", QPDFObjectHandle::newArray({first, QPDFObjectHandle::newName("/Fit")}));
    outlines.replaceKey("/First", item);
    outlines.replaceKey("/Last", item);
    pdf.getRoot().replaceKey("/Outlines", outlines);
    auto link = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Link /Rect [10 10 60 60] /Border [0 0 0] /A << /S /URI /URI (https://orvan.example) >> >>"));
    first.replaceKey("/Annots", QPDFObjectHandle::newArray({link}));
    pdf.getRoot().replaceKey("/Metadata", QPDFObjectHandle::newStream(&pdf, "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>"));
  }
  QPDFWriter writer(pdf, path.c_str());
  writer.setStaticID(true);
  writer.write();
}

}  // namespace orvan::markwell::test
