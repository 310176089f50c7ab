// The check's content reading, row by row: what each content paints, in which colour and where, as a PDF reader
// paints it (colour spaces, transforms, forms, inline images, text, shadings, clips, optional content).
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_name.h"
#include "content_reader.h"
#include "cutter_colours.h"

namespace orvan::markwell {
namespace {

class FakeResources : public ContentResources {
public:
  std::map<std::string, ColourSpace> spaces;
  std::map<std::string, FontMetrics> fonts;
  std::map<std::string, XObject> xobjects;
  std::map<std::string, Layer> layers;

  const ColourSpace* colourSpace(std::string_view name) override { return find(spaces, name); }
  const FontMetrics* font(std::string_view name) override { return find(fonts, name); }
  const XObject* xobject(std::string_view name) override { return find(xobjects, name); }
  std::optional<double> lineWidth(std::string_view name) override {
    if (name == "Thick") return 10.0;
    return std::nullopt;
  }
  std::optional<Layer> layer(std::string_view name) override {
    const Layer* l = find(layers, name);
    return l ? std::optional(*l) : std::nullopt;
  }

private:
  template <class T>
  static const T* find(const std::map<std::string, T>& map, std::string_view name) {
    auto at = map.find(std::string(name));
    return at == map.end() ? nullptr : &at->second;
  }
};

ColourSpace Separation(const std::string& name) { return {ColourSpace::Family::Separation, 1, {name}}; }

// Everything painted, one line each: kind, paint, colours, bounds (rounded) and layers.
class Description : public PaintSink {
public:
  std::string text;

  void painted(const Painted& o) override {
    static const char* const kinds[] = {"path", "text", "image", "shading"};
    text += kinds[static_cast<int>(o.kind)];
    if (o.filled) text += " fill " + Colour(o.fill);
    if (o.stroked) text += " stroke " + Colour(o.stroke);
    char box[96];
    std::snprintf(box, sizeof box, " [%g %g %g %g]", std::round(o.bounds.llx), std::round(o.bounds.lly),
                  std::round(o.bounds.urx), std::round(o.bounds.ury));
    text += box;
    if (o.kind == PaintKind::Path) {
      for (const auto& sub : o.subpaths) text += sub.closed ? " closed" : " open";
    }
    for (const auto& layer : o.layers) text += " in:" + (layer.empty() ? std::string("-") : layer);
    text += "\n";
  }
  void unreadable(const std::string& why) override { text += "unreadable " + why + "\n"; }

private:
  static std::string Colour(const PaintColour& c) {
    if (c.cutter >= 0) {
      char tint[16];
      std::snprintf(tint, sizeof tint, "%g", c.tint * 100);
      return std::string(CutterColours()[static_cast<std::size_t>(c.cutter)].name) + "@" + tint;
    }
    if (!c.spot.empty()) return "spot:" + std::string(c.spot) + (c.ink ? "" : "(none)");
    return c.ink ? "ink" : "paper";
  }
};

std::shared_ptr<FakeResources> Resources() {
  auto r = std::make_shared<FakeResources>();
  r->spaces = {{"CS0", Separation("CutContour")},
               {"CS1", Separation("KissCut")},
               {"CSN", Separation("None")},
               {"CSX", Separation("cutcontour")},
               {"DN", {ColourSpace::Family::DeviceN, 2, {"Cyan", "Perforation"}}},
               {"ICC", {ColourSpace::Family::RGB, 3, {}}}};
  FontMetrics font;
  font.firstChar = 32;
  font.widths.assign(95, 0.5);
  font.bottom = -0.2;
  font.top = 0.8;
  r->fonts["F1"] = font;
  FontMetrics wide;
  wide.twoByteCodes = true;
  wide.ranges = {{1, 1, 1.0}};
  wide.missingWidth = 0.5;
  wide.bottom = 0;
  wide.top = 1;
  r->fonts["F2"] = wide;

  XObject form;
  form.kind = XObject::Kind::Form;
  form.content = "/CS0 CS 1 SCN 0 0 m 10 0 l S";
  form.matrix = {1, 0, 0, 1, 100, 100};
  r->xobjects["Fm1"] = form;
  // A form of its own resources, where CS0 is another colour.
  XObject own = form;
  auto inner = std::make_shared<FakeResources>();
  inner->spaces["CS0"] = Separation("Crease");
  own.resources = inner;
  r->xobjects["Fm2"] = own;
  XObject clipped = form;
  clipped.content = "0 0 0 1 k 0 0 100 100 re f";
  clipped.bbox = Box{0, 0, 20, 30};
  r->xobjects["Fm3"] = clipped;
  XObject loop = form;
  loop.content = "0 g 0 0 1 1 re f /Loop Do";
  r->xobjects["Loop"] = loop;
  XObject hidden = form;
  hidden.layer = Layer{"Off", false};
  r->xobjects["FmHidden"] = hidden;
  XObject broken;
  broken.kind = XObject::Kind::Unreadable;
  broken.error = "the form 7 0 does not decode";
  r->xobjects["Bad"] = broken;
  r->xobjects["Im1"] = XObject{};
  r->layers = {{"L1", {"Regmark", true}}, {"L2", {"Artwork", false}}};
  return r;
}

struct ReadCase {
  const char* name;
  std::string content;
  std::string painted;  // as Description writes it
};

class ContentReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ContentReading, PaintsWhatAReaderPaints) {
  const auto& c = GetParam();
  auto resources = Resources();
  Description sink;
  ReadContent(c.content, *resources, Matrix{}, Box{-1000, -1000, 1000, 1000}, sink);
  EXPECT_EQ(sink.text, c.painted);
}

INSTANTIATE_TEST_SUITE_P(
    ColourSpaces, ContentReading,
    ::testing::Values(
        ReadCase{"SeparationStroke", "/CS0 CS 1 SCN 2 w 10 10 m 100 10 l S", "path stroke CutContour@100 [9 9 101 11] open\n"},
        ReadCase{"SeparationTint", "/CS1 CS .5 SCN 2 w 10 10 m 100 10 l S", "path stroke KissCut@50 [9 9 101 11] open\n"},
        ReadCase{"SeparationStartsAtFullTint", "/CS0 cs 0 0 10 10 re f", "path fill CutContour@100 [0 0 10 10] closed\n"},
        ReadCase{"FillAndStrokeApart", "/CS0 cs 1 sc 0 0 0 1 K 2 w 0 0 10 10 re B",
                 "path fill CutContour@100 stroke ink [-1 -1 11 11] closed\n"},
        ReadCase{"DeviceN", "/DN cs 0 0.25 scn 0 0 10 10 re f", "path fill Perforation@25 [0 0 10 10] closed\n"},
        ReadCase{"ColourantNone", "/CSN cs 1 scn 0 0 10 10 re f", "path fill paper [0 0 10 10] closed\n"},
        ReadCase{"NameNearlyACutterColour", "/CSX CS 1 SCN 2 w 0 0 m 5 5 l S", "path stroke spot:cutcontour [-1 -1 6 6] open\n"},
        ReadCase{"PaperWhiteInEachDeviceSpace", "1 g 0 0 1 1 re f 1 1 1 rg 0 0 1 1 re f 0 0 0 0 k 0 0 1 1 re f",
                 "path fill paper [0 0 1 1] closed\npath fill paper [0 0 1 1] closed\npath fill paper [0 0 1 1] closed\n"},
        ReadCase{"DeviceAfterSpot", "/CS0 CS 1 SCN 0 0 0 1 K 2 w 0 0 m 1 0 l S", "path stroke ink [-1 -1 2 1] open\n"},
        ReadCase{"IccSpaceByName", "/ICC cs 1 1 1 sc 0 0 1 1 re f 0.2 0.2 0.2 sc 0 0 1 1 re f",
                 "path fill paper [0 0 1 1] closed\npath fill ink [0 0 1 1] closed\n"},
        ReadCase{"UnknownSpaceIsInk", "/Nowhere cs 0 0 1 1 re f", "path fill ink [0 0 1 1] closed\n"}),
    ::orvan::test::CaseName{});

INSTANTIATE_TEST_SUITE_P(
    Transforms, ContentReading,
    ::testing::Values(
        ReadCase{"ScaleAndMove", "2 0 0 2 10 10 cm 0 g 0 0 m 10 0 l 10 5 l h f", "path fill ink [10 10 30 20] closed\n"},
        ReadCase{"RestoredBySaveAndRestore", "q 2 0 0 2 0 0 cm Q 0 g 0 0 10 10 re f", "path fill ink [0 0 10 10] closed\n"},
        ReadCase{"UnbalancedRestoreIgnored", "Q Q 0 g 0 0 10 10 re f", "path fill ink [0 0 10 10] closed\n"},
        ReadCase{"QuarterTurn", "0 1 -1 0 0 0 cm 0 g 0 0 20 10 re f", "path fill ink [-10 0 0 20] closed\n"},
        ReadCase{"StrokeWidthThroughTheMatrix", "3 0 0 3 0 0 cm 2 w 0 G 0 0 m 10 0 l S", "path stroke ink [-3 -3 33 3] open\n"},
        ReadCase{"LineWidthFromGraphicsState", "/Thick gs 0 G 0 0 m 10 0 l S", "path stroke ink [-5 -5 15 5] open\n"},
        ReadCase{"CurvesFollowedNotTheirControlPoints", "0 g 0 0 m 0 40 40 40 40 0 c f", "path fill ink [0 0 40 30] open\n"},
        ReadCase{"ClipNarrowsLaterObjects", "0 g 0 0 50 50 re W n 0 0 100 100 re f", "path fill ink [0 0 50 50] closed\n"},
        ReadCase{"ClipTakesEffectAfterItsPath", "0 g 0 0 50 50 re W f 0 0 100 100 re f",
                 "path fill ink [0 0 50 50] closed\npath fill ink [0 0 50 50] closed\n"},
        ReadCase{"ClippedAwayEntirely", "0 g 0 0 5 5 re W n 10 10 5 5 re f", ""}),
    ::orvan::test::CaseName{});

INSTANTIATE_TEST_SUITE_P(
    Forms, ContentReading,
    ::testing::Values(
        ReadCase{"FormMatrixAndCaller", "2 0 0 2 0 0 cm /Fm1 Do", "path stroke CutContour@100 [199 199 221 201] open\n"},
        ReadCase{"FormResourcesOfItsOwn", "/Fm2 Do", "path stroke Crease@100 [100 100 111 101] open\n"},
        ReadCase{"FormBoundingBoxClips", "/Fm3 Do", "path fill ink [100 100 120 130] closed\n"},
        ReadCase{"FormDrawingItselfEnds", "/Loop Do", "path fill ink [100 100 101 101] closed\n"},
        ReadCase{"FormOnAHiddenLayer", "/FmHidden Do", ""},
        ReadCase{"UnreadableForm", "/Bad Do 0 g 0 0 1 1 re f",
                 "unreadable the form 7 0 does not decode\npath fill ink [0 0 1 1] closed\n"},
        ReadCase{"UnknownNameDrawsNothing", "/Nothing Do", ""},
        ReadCase{"ImageCoversItsUnitSquare", "q 30 0 0 20 5 5 cm /Im1 Do Q", "image fill ink [5 5 35 25]\n"}),
    ::orvan::test::CaseName{});

INSTANTIATE_TEST_SUITE_P(
    InlineImages, ContentReading,
    ::testing::Values(
        ReadCase{"DataHoldingOperators",
                 std::string("q 10 0 0 10 0 0 cm BI /W 2 /H 1 /BPC 8 /CS /G ID \x01 S f\nEIx Q Q\n EI Q 0 g 0 0 1 1 re f"),
                 "image fill ink [0 0 10 10]\npath fill ink [0 0 1 1] closed\n"},
        ReadCase{"NoWhiteSpaceBeforeID", "BI/W 1/H 1/IM true ID\n\xff EI 0 g 0 0 2 2 re f",
                 "image fill ink [0 0 1 1]\npath fill ink [0 0 2 2] closed\n"}),
    ::orvan::test::CaseName{});

INSTANTIATE_TEST_SUITE_P(
    TextAndShadings, ContentReading,
    ::testing::Values(
        // Four glyphs of half an em at 10 points from x = 100, the font box from -0.2 to 0.8 em.
        ReadCase{"TextFromFontWidthsAndBox", "BT /F1 10 Tf 100 200 Td (Abcd) Tj ET", "text fill ink [100 198 120 208]\n"},
        ReadCase{"TextArrayWithKerning", "BT /F1 10 Tf [(Ab) -1000 (cd)] TJ ET", "text fill ink [0 -2 30 8]\n"},
        ReadCase{"TextSpacingAndScale", "BT /F1 10 Tf 1 Tc 50 Tz (a b) Tj ET", "text fill ink [0 -2 9 8]\n"},
        ReadCase{"TextMatrixAndRise", "BT /F1 10 Tf 2 Ts 1 0 0 1 50 60 Tm (a) Tj ET", "text fill ink [50 60 55 70]\n"},
        ReadCase{"TextNextLines", "BT /F1 10 Tf 12 TL 0 100 Td (a) Tj T* (a) Tj (a) ' ET",
                 "text fill ink [0 98 5 108]\ntext fill ink [0 86 5 96]\ntext fill ink [0 74 5 84]\n"},
        ReadCase{"CompositeFontTwoBytesAGlyph", "BT /F2 10 Tf <00010002> Tj ET", "text fill ink [0 0 15 10]\n"},
        ReadCase{"InvisibleText", "BT /F1 10 Tf 3 Tr (abc) Tj ET", ""},
        ReadCase{"StrokedText", "BT /F1 10 Tf 1 Tr (a) Tj ET", "text stroke ink [-1 -3 6 9]\n"},
        ReadCase{"TextAsClip", "BT /F1 10 Tf 7 Tr (ab) Tj ET 0 g 0 0 100 100 re f", "path fill ink [0 0 10 8] closed\n"},
        ReadCase{"ShadingFillsTheClip", "0 0 40 30 re W n /Sh1 sh", "shading fill ink [0 0 40 30]\n"}),
    ::orvan::test::CaseName{});

INSTANTIATE_TEST_SUITE_P(
    OptionalContent, ContentReading,
    ::testing::Values(
        ReadCase{"Layer", "/OC /L1 BDC 0 g 0 0 1 1 re f EMC", "path fill ink [0 0 1 1] closed in:Regmark\n"},
        ReadCase{"NestedMarkedContent", "/OC /L1 BDC /Span <</MCID 0>> BDC 0 g 0 0 1 1 re f EMC EMC",
                 "path fill ink [0 0 1 1] closed in:Regmark in:-\n"},
        ReadCase{"HiddenLayer", "/OC /L2 BDC 0 g 0 0 1 1 re f EMC 0 0 2 2 re f", "path fill ink [0 0 2 2] closed\n"},
        ReadCase{"UnclosedLayerEndsWithTheContent", "/OC /L2 BDC 0 g 0 0 1 1 re f", ""}),
    ::orvan::test::CaseName{});

TEST(ContentReading, AnAppearanceIsPlacedAndClipped) {
  auto resources = Resources();
  Description sink;
  XObject appearance;
  appearance.kind = XObject::Kind::Form;
  appearance.content = "/CS0 CS 1 SCN 0 0 m 100 0 l S";
  appearance.bbox = Box{0, 0, 50, 10};
  ReadForm(appearance, *resources, Matrix{2, 0, 0, 2, 300, 400}, Box{-1000, -1000, 1000, 1000}, sink);
  EXPECT_EQ(sink.text, "path stroke CutContour@100 [300 400 400 401] open\n");
}

TEST(ContentReading, StringsAndCommentsHideNoOperators) {
  auto resources = Resources();
  Description sink;
  ReadContent("% 0 0 9 9 re f\n(0 0 9 9 re f) Tj <30> Tj 0 g 0 0 1 1 re f", *resources, Matrix{},
              Box{-1000, -1000, 1000, 1000}, sink);
  EXPECT_EQ(sink.text, "path fill ink [0 0 1 1] closed\n");
}

}  // namespace
}  // namespace orvan::markwell
