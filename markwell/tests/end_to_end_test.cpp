// Markwell end to end: the program given by MARKWELL_PROGRAM (natively, or the Windows build through
// MARKWELL_RUNNER under Wine) on PDF files made here. Checks what a user and the cutter's camera see: the
// output passes qpdf's check, the marks lie where the frame puts them, the page content renders unchanged,
// a second run replaces the frame, inputs stay untouched, and bad files fail alone with a clear message.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "case_name.h"
#include "page_paths.h"
#include "markwell_run.h"
#include "illustrator_frame.h"
#include "sample_pdfs.h"
#include "viewer_turn.h"

namespace fs = std::filesystem;

namespace orvan::markwell {
namespace {

using test::SamplePage;

constexpr double kMmPerPoint = 0.3528;

using test::Outcome;
using test::QpdfCheck;
using test::Quote;
using test::ReadAll;
using test::Shell;

class EndToEnd : public test::ProgramTest {
protected:
  Outcome Mark(const std::vector<std::string>& args) { return Run(args); }
};

struct Upright {
  double left, bottom, right, top;  // millimetres
};

Upright BoundsMm(const std::vector<Point>& points, int rotate, double userUnit) {
  Upright b{1e300, 1e300, -1e300, -1e300};
  for (const Point& p : points) {
    const Point u = test::ViewerUpright(p, rotate, userUnit);
    b = {std::min(b.left, u.x * kMmPerPoint), std::min(b.bottom, u.y * kMmPerPoint),
         std::max(b.right, u.x * kMmPerPoint), std::max(b.top, u.y * kMmPerPoint)};
  }
  return b;
}

// Compares the page's Regmark paths with the Illustrator frame's marks and line around the artwork box.
void ExpectFrameAround(QPDFPageObjectHelper& page, const Box& artwork, int rotate, double userUnit, bool squares) {
  const Upright art = BoundsMm({{artwork.llx, artwork.lly}, {artwork.urx, artwork.ury}}, rotate, userUnit);
  auto pt = [](double mm) { return mm / kMmPerPoint; };
  const auto frame = frame::BuildIllustratorFrame<double>(
      frame::AiRect<double>{pt(art.left), pt(art.top), pt(art.right), pt(art.bottom)}, squares);
  ASSERT_EQ(frame.status, frame::FrameStatus::Ok);
  const auto content = test::ReadPage(page);
  std::vector<test::FilledPath> marks, cutOut;
  for (const auto& path : content.paths) {
    if (path.layer == "Regmark") marks.push_back(path);
    if (path.layer == "Cut Out Squares") cutOut.push_back(path);
  }
  std::vector<frame::AiElement<double>> expected, expectedSquares;
  for (const auto& e : frame.elements) {
    (e.layer == frame::FrameLayer::Regmark ? expected : expectedSquares).push_back(e);
  }
  ASSERT_EQ(marks.size(), expected.size());
  ASSERT_EQ(cutOut.size(), expectedSquares.size());
  auto compare = [&](const test::FilledPath& path, const frame::AiElement<double>& e) {
    EXPECT_EQ(path.fill, "0 0 0 1");
    const Upright got = BoundsMm(path.points, rotate, userUnit);
    if (e.kind == frame::ElementKind::Triangle) {
      // Centred 5 mm left of the artwork and 12.5 mm below it, 2.5 mm to each of its three corners.
      ASSERT_EQ(path.points.size(), 3u);
      for (const Point& corner : path.points) {
        const Upright p = BoundsMm({corner}, rotate, userUnit);
        EXPECT_NEAR(std::hypot(p.left - art.left + 5, p.bottom - art.bottom + 12.5), 2.5, 0.01);
      }
      return;
    }
    EXPECT_NEAR(got.left, std::min(e.rect.left, e.rect.right) * kMmPerPoint, 0.01);
    EXPECT_NEAR(got.right, std::max(e.rect.left, e.rect.right) * kMmPerPoint, 0.01);
    EXPECT_NEAR(got.bottom, e.rect.bottom * kMmPerPoint, 0.01);
    EXPECT_NEAR(got.top, e.rect.top * kMmPerPoint, 0.01);
  };
  for (std::size_t i = 0; i < marks.size(); ++i) compare(marks[i], expected[i]);
  for (std::size_t i = 0; i < cutOut.size(); ++i) compare(cutOut[i], expectedSquares[i]);
}

Box PageBox(QPDFPageObjectHelper& page, const char* key) {
  const auto r = page.getObjectHandle().getKey(key).getArrayAsRectangle();
  return Normalised(r.llx, r.lly, r.urx, r.ury);
}

struct PageCase {
  const char* name;
  SamplePage page;
  std::vector<std::string> options;
  Box artwork;  // what the frame must surround
};

class MarksOnPage : public EndToEnd, public ::testing::WithParamInterface<PageCase> {};

TEST_P(MarksOnPage, FrameSurroundsTheArtworkBoxAndThePageGrowsToHoldIt) {
  const auto& c = GetParam();
  const fs::path input = Sample("page.pdf", {c.page});
  const std::string before = ReadAll(input);
  std::vector<std::string> args = c.options;
  args.push_back(Arg(input));
  const Outcome run = Mark(args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
  EXPECT_EQ(ReadAll(input), before) << "the input changed";
  const fs::path output = dir_ / "page-marks.pdf";
  EXPECT_EQ(QpdfCheck(output), 0);

  QPDF pdf;
  pdf.processFile(output.string().c_str());
  auto page = QPDFPageDocumentHelper(pdf).getAllPages().at(0);
  const bool squares = std::find(c.options.begin(), c.options.end(), "--squares") != c.options.end();
  ExpectFrameAround(page, c.artwork, c.page.rotate, c.page.userUnit, squares);

  // The page shows the whole frame: every mark inside the crop box that viewers and printers use.
  const Box shown = page.getObjectHandle().hasKey("/CropBox") ? PageBox(page, "/CropBox") : PageBox(page, "/MediaBox");
  for (const auto& path : test::ReadPage(page).paths) {
    for (const Point& p : path.points) {
      EXPECT_TRUE(p.x > shown.llx && p.x < shown.urx && p.y > shown.lly && p.y < shown.ury) << p.x << "," << p.y;
    }
  }
  // Boxes that describe the finished page stay as they were.
  if (c.page.trim) {
    EXPECT_EQ(PageBox(page, "/TrimBox"), *c.page.trim);
  }
  if (c.page.art) {
    EXPECT_EQ(PageBox(page, "/ArtBox"), *c.page.art);
  }

  // What Markwell marks passes its check with the same box: the page has no cut lines, which is only a warning.
  std::vector<std::string> check{"--check"};
  if (auto box = std::find(c.options.begin(), c.options.end(), "--box"); box != c.options.end())
    check.insert(check.end(), box, box + 2);
  check.push_back(Arg(output));
  const Outcome checked = Mark(check);
  EXPECT_EQ(checked.status, 0) << checked.out;
  EXPECT_NE(checked.out.find("page-marks.pdf: page 1: warning: no cut lines on this page"), std::string::npos)
      << checked.out;
  EXPECT_NE(checked.out.find("1 file checked: 1 ready to cut, 0 with problems"), std::string::npos) << checked.out;
  EXPECT_EQ(checked.out.find("damaged"), std::string::npos) << checked.out;
}

const Box kA4{0, 0, 595, 842};

SamplePage With(void (*change)(SamplePage&)) {
  SamplePage page;
  change(page);
  return page;
}

INSTANTIATE_TEST_SUITE_P(
    SetUps, MarksOnPage,
    ::testing::Values(
        PageCase{"Plain", SamplePage{}, {}, kA4},
        PageCase{"ArtBox", With([](SamplePage& p) { p.art = Box{40, 50, 500, 700}; p.trim = Box{20, 20, 575, 822}; }),
                 {}, {40, 50, 500, 700}},
        PageCase{"TrimBox", With([](SamplePage& p) { p.trim = Box{20, 20, 575, 822}; p.bleed = Box{10, 10, 585, 832}; }),
                 {}, {20, 20, 575, 822}},
        PageCase{"CropBox", With([](SamplePage& p) { p.crop = Box{30, 30, 560, 800}; }), {}, {30, 30, 560, 800}},
        PageCase{"MediaRequested", With([](SamplePage& p) { p.art = Box{40, 50, 500, 700}; }), {"--box", "media"},
                 kA4},
        PageCase{"Squares", SamplePage{}, {"--squares"}, kA4},
        PageCase{"Rotate90", With([](SamplePage& p) { p.rotate = 90; }), {}, kA4},
        PageCase{"Rotate180", With([](SamplePage& p) { p.rotate = 180; }), {}, kA4},
        PageCase{"Rotate270", With([](SamplePage& p) { p.rotate = 270; p.trim = Box{20, 20, 575, 822}; }), {},
                 {20, 20, 575, 822}},
        PageCase{"InheritedBoxAndRotation", With([](SamplePage& p) { p.inherited = true; p.rotate = 90; }), {}, kA4},
        PageCase{"UserUnit", With([](SamplePage& p) { p.userUnit = 4; p.media = Box{0, 0, 300, 200}; }), {},
                 {0, 0, 300, 200}},
        PageCase{"LargeHalvedSpacing", With([](SamplePage& p) { p.media = Box{0, 0, 3500, 2000}; }), {},
                 {0, 0, 3500, 2000}}),
    ::orvan::test::CaseName{});

// A box with no area, or one beside the page, would put the frame on the artwork: it counts as absent, and the
// file says which page and box were passed over.
struct SkippedBoxCase {
  const char* name;
  SamplePage page;
  std::vector<std::string> options;
  Box artwork;
  const char* skipped;  // the box the warning names
};

class SkippedBox : public EndToEnd, public ::testing::WithParamInterface<SkippedBoxCase> {};

TEST_P(SkippedBox, NextBoxInTheOrderIsUsedWithAWarning) {
  const auto& c = GetParam();
  const fs::path input = Sample("page.pdf", {SamplePage{}, c.page});
  const Outcome run = Mark(c.options.empty() ? std::vector<std::string>{Arg(input)}
                                             : std::vector<std::string>{c.options[0], c.options[1], Arg(input)});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string warning = "page.pdf: warning: page 2: ";
  const auto at = run.err.find(warning);
  ASSERT_NE(at, std::string::npos) << run.err;
  EXPECT_NE(run.err.substr(at, run.err.find('\n', at) - at).find(c.skipped), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("page 1:"), std::string::npos) << "a sound page was named: " << run.err;
  QPDF pdf;
  pdf.processFile((dir_ / "page-marks.pdf").string().c_str());
  auto page = QPDFPageDocumentHelper(pdf).getAllPages().at(1);
  ExpectFrameAround(page, c.artwork, 0, 1, false);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, SkippedBox,
    ::testing::Values(
        SkippedBoxCase{"PointArtBox", With([](SamplePage& p) { p.art = Box{200, 300, 200, 300}; p.trim = Box{20, 20, 575, 822}; }),
                       {}, {20, 20, 575, 822}, "ArtBox"},
        SkippedBoxCase{"FlatTrimBox", With([](SamplePage& p) { p.trim = Box{20, 300, 575, 300}; }), {}, kA4, "TrimBox"},
        SkippedBoxCase{"ArtBoxBesideThePage", With([](SamplePage& p) { p.art = Box{700, 0, 900, 400}; p.crop = Box{30, 30, 560, 800}; }),
                       {}, {30, 30, 560, 800}, "ArtBox"},
        SkippedBoxCase{"RequestedTrimWithoutArea", With([](SamplePage& p) { p.trim = Box{20, 20, 20, 822}; p.crop = Box{30, 30, 560, 800}; }),
                       {"--box", "trim"}, {30, 30, 560, 800}, "TrimBox"}),
    ::orvan::test::CaseName{});

TEST_F(EndToEnd, ManyPagesOfMixedSizesReportProgressEveryHundredPages) {
  std::vector<SamplePage> pages(230);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i % 3 == 1) pages[i].media = Box{0, 0, 842, 595};
    if (i % 3 == 2) pages[i].media = Box{0, 0, 1700, 1200};
  }
  const fs::path input = Sample("book.pdf", pages);
  const Outcome run = Mark({"--out", Arg(dir_ / "out"), Arg(input)});
  EXPECT_NE(run.status, 0) << "the output folder does not exist yet";
  EXPECT_NE(run.err.find("does not exist"), std::string::npos) << run.err;
  fs::create_directories(dir_ / "out");
  const Outcome second = Mark({"--out", Arg(dir_ / "out"), Arg(input)});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.err.find("100 of 230 pages"), std::string::npos) << second.err;
  EXPECT_NE(second.err.find("200 of 230 pages"), std::string::npos) << second.err;
  EXPECT_NE(second.out.find("1 file marked, 0 failed"), std::string::npos) << second.out;
  const fs::path output = dir_ / "out" / "book-marks.pdf";
  EXPECT_EQ(QpdfCheck(output), 0);
  QPDF pdf;
  pdf.processFile(output.string().c_str());
  auto all = QPDFPageDocumentHelper(pdf).getAllPages();
  ASSERT_EQ(all.size(), pages.size());
  for (std::size_t i : {0u, 1u, 2u, 229u}) ExpectFrameAround(all[i], pages[i].media, 0, 1, false);
}

// The output of one run, run again with any box choice, equals one run of that choice on the original.
TEST_F(EndToEnd, ASecondRunReplacesTheFrameInsteadOfDoublingIt) {
  SamplePage page;
  page.art = Box{40, 50, 500, 700};
  page.crop = Box{5, 5, 590, 837};
  const fs::path input = Sample("a.pdf", {page});
  ASSERT_EQ(Mark({"--squares", Arg(input)}).status, 0);
  fs::rename(dir_ / "a-marks.pdf", dir_ / "once.pdf");
  ASSERT_EQ(Mark({"--box", "media", Arg(dir_ / "once.pdf")}).status, 0);
  ASSERT_EQ(Mark({"--box", "media", Arg(input)}).status, 0);

  QPDF twice, direct;
  twice.processFile((dir_ / "once-marks.pdf").string().c_str());
  direct.processFile((dir_ / "a-marks.pdf").string().c_str());
  auto p2 = QPDFPageDocumentHelper(twice).getAllPages().at(0);
  auto p1 = QPDFPageDocumentHelper(direct).getAllPages().at(0);
  for (const char* key : {"/MediaBox", "/CropBox", "/ArtBox"}) EXPECT_EQ(PageBox(p2, key), PageBox(p1, key)) << key;
  const auto again = test::ReadPage(p2), once = test::ReadPage(p1);
  EXPECT_EQ(again.layerSections, once.layerSections);
  ASSERT_EQ(again.paths.size(), once.paths.size());
  for (std::size_t i = 0; i < once.paths.size(); ++i) {
    EXPECT_EQ(again.paths[i].layer, once.paths[i].layer);
    ASSERT_EQ(again.paths[i].points.size(), once.paths[i].points.size());
    for (std::size_t k = 0; k < once.paths[i].points.size(); ++k) {
      EXPECT_NEAR(again.paths[i].points[k].x, once.paths[i].points[k].x, 1e-6);
      EXPECT_NEAR(again.paths[i].points[k].y, once.paths[i].points[k].y, 1e-6);
    }
  }
  ExpectFrameAround(p2, kA4, 0, 1, false);
  // The document lists the layers one run on the original lists: "Cut Out Squares" went with the squares.
  auto groups = twice.getRoot().getKey("/OCProperties").getKey("/OCGs");
  ASSERT_EQ(groups.getArrayNItems(), 1);
  EXPECT_EQ(groups.getArrayItem(0).getKey("/Name").getUTF8Value(), "Regmark");
  EXPECT_EQ(p2.getObjectHandle().getKey("/Resources").getKey("/Properties").getKeys(),
            p1.getObjectHandle().getKey("/Resources").getKey("/Properties").getKeys());
}

// Pages alike share what the frame adds; marked again, each page still gets back its own boxes.
TEST_F(EndToEnd, ASecondRunGivesEachPageOfAMixedDocumentItsOwnBoxesBack) {
  SamplePage landscape;
  landscape.media = Box{0, 0, 842, 595};
  landscape.crop = Box{10, 10, 832, 585};
  SamplePage trimmed;
  trimmed.trim = Box{20, 20, 575, 822};
  trimmed.bleed = Box{10, 10, 585, 832};
  // The same artwork on a larger sheet: the same frame, other boxes to give back.
  SamplePage artwork, larger;
  artwork.art = larger.art = Box{40, 50, 500, 700};
  larger.media = Box{0, 0, 700, 900};
  const std::vector<SamplePage> pages{SamplePage{}, landscape, artwork, trimmed, larger, landscape, SamplePage{}};
  const fs::path input = Sample("mixed.pdf", pages);
  ASSERT_EQ(Mark({"--squares", Arg(input)}).status, 0);
  fs::rename(dir_ / "mixed-marks.pdf", dir_ / "once.pdf");
  ASSERT_EQ(Mark({"--box", "media", Arg(dir_ / "once.pdf")}).status, 0);
  ASSERT_EQ(Mark({"--box", "media", Arg(input)}).status, 0);
  EXPECT_EQ(QpdfCheck(dir_ / "once-marks.pdf"), 0);

  QPDF twice, direct;
  twice.processFile((dir_ / "once-marks.pdf").string().c_str());
  direct.processFile((dir_ / "mixed-marks.pdf").string().c_str());
  auto again = QPDFPageDocumentHelper(twice).getAllPages();
  auto once = QPDFPageDocumentHelper(direct).getAllPages();
  ASSERT_EQ(again.size(), pages.size());
  ASSERT_EQ(once.size(), pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    for (const char* key : {"/MediaBox", "/CropBox", "/BleedBox", "/TrimBox"}) {
      ASSERT_EQ(again[i].getObjectHandle().hasKey(key), once[i].getObjectHandle().hasKey(key)) << key;
      if (once[i].getObjectHandle().hasKey(key)) {
        EXPECT_EQ(PageBox(again[i], key), PageBox(once[i], key)) << key;
      }
    }
    ExpectFrameAround(again[i], pages[i].media, 0, 1, false);
  }
}

// The original artwork, rendered from the output's page at the input page's place, looks as before: its
// graphics state (left unrestored on purpose) neither spoils it nor reaches the marks.
TEST_F(EndToEnd, PageContentRendersUnchangedInsideTheFrame) {
  const fs::path input = Sample("art.pdf", {SamplePage{}});
  ASSERT_EQ(Mark({Arg(input)}).status, 0);
  QPDF pdf;
  pdf.processFile((dir_ / "art-marks.pdf").string().c_str());
  auto page = QPDFPageDocumentHelper(pdf).getAllPages().at(0);
  const Box grown = PageBox(page, "/MediaBox");
  ASSERT_EQ(grown.llx, std::floor(grown.llx)) << "grown boxes keep whole-unit offsets";
  const int x = static_cast<int>(kA4.llx - grown.llx), y = static_cast<int>(grown.ury - kA4.ury);
  const std::string base = (dir_ / "render").string();
  ASSERT_EQ(std::system(("pdftoppm -r 72 -gray " + Quote(input.string()) + " " + Quote(base + "-in")).c_str()), 0);
  ASSERT_EQ(std::system(("pdftoppm -r 72 -gray -x " + std::to_string(x) + " -y " + std::to_string(y) +
                         " -W 595 -H 842 " + Quote((dir_ / "art-marks.pdf").string()) + " " + Quote(base + "-out"))
                            .c_str()),
            0);
  const std::string before = ReadAll(base + "-in-1.pgm"), after = ReadAll(base + "-out-1.pgm");
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.size(), after.size());
  EXPECT_TRUE(before == after) << "the artwork renders differently inside the frame";
}

TEST_F(EndToEnd, OutlinesAnnotationsAndMetadataStay) {
  const fs::path input = Sample("doc.pdf", {SamplePage{}, SamplePage{}}, true);
  ASSERT_EQ(Mark({Arg(input)}).status, 0);
  QPDF pdf;
  pdf.processFile((dir_ / "doc-marks.pdf").string().c_str());
  auto root = pdf.getRoot();
  EXPECT_EQ(root.getKey("/Outlines").getKey("/First").getKey("/Title").getUTF8Value(), "Chapter one");
  EXPECT_TRUE(root.getKey("/Metadata").isStream());
  auto first = QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle();
  ASSERT_EQ(first.getKey("/Annots").getArrayNItems(), 1);
  EXPECT_EQ(first.getKey("/Annots").getArrayItem(0).getKey("/A").getKey("/URI").getUTF8Value(),
            "https://orvan.example");
  EXPECT_EQ(pdf.getPDFVersion(), "1.5") << "raised from 1.3 for optional content only";
}

struct BadCase {
  const char* name;
  void (*make)(const fs::path& file, const fs::path& good);
  bool marked;          // marked after all (repaired, or allowed)
  const char* message;  // on standard error: the error line's reason, or a warning for a marked file
};

class BadInput : public EndToEnd, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadInput, FailsAloneWithItsReasonAndTheOtherFilesAreMarked) {
  const auto& c = GetParam();
  const fs::path good = Sample("good.pdf", {SamplePage{}});
  const fs::path bad = dir_ / "bad.pdf";
  c.make(bad, good);
  const std::string before = fs::exists(bad) ? ReadAll(bad) : "";
  const Outcome run = Mark({Arg(bad), Arg(good)});
  EXPECT_TRUE(fs::exists(dir_ / "good-marks.pdf")) << run.err;
  if (fs::exists(bad)) {
    EXPECT_EQ(ReadAll(bad), before) << "the input changed";
  }
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  if (!c.marked) {
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("bad.pdf: error: "), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("1 file marked, 1 failed"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(dir_ / "bad-marks.pdf"));
  } else {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(QpdfCheck(dir_ / "bad-marks.pdf"), 0);
  }
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().extension(), ".pdf") << "left behind: " << entry.path();
}

std::string Q(const fs::path& p) { return Quote(p.string()); }

INSTANTIATE_TEST_SUITE_P(
    Files, BadInput,
    ::testing::Values(
        BadCase{"Missing", [](const fs::path&, const fs::path&) {}, false, "no such file"},
        BadCase{"Empty", [](const fs::path& f, const fs::path&) { std::ofstream{f}; }, false, "empty file"},
        BadCase{"TextNamedPdf", [](const fs::path& f, const fs::path&) { std::ofstream{f} << "just some notes\n"; },
                false, "not a PDF file"},
        BadCase{"NeedsPassword",
                [](const fs::path& f, const fs::path& g) {
                  Shell("qpdf --encrypt secret owner 256 -- " + Q(g) + " " + Q(f));
                },
                false, "password"},
        BadCase{"ChangesForbidden",
                [](const fs::path& f, const fs::path& g) {
                  Shell("qpdf --encrypt '' owner 256 --modify=none -- " + Q(g) + " " + Q(f));
                },
                false, "do not allow changes"},
        BadCase{"EncryptedButChangesAllowed",
                [](const fs::path& f, const fs::path& g) { Shell("qpdf --encrypt '' owner 256 -- " + Q(g) + " " + Q(f)); },
                true, ""},
        BadCase{"DamagedCrossReference",
                [](const fs::path& f, const fs::path& g) {
                  std::string data = ReadAll(g);
                  const auto at = data.rfind("startxref");
                  data.replace(at, std::string::npos, "startxref\n9\n%%EOF\n");
                  std::ofstream(f, std::ios::binary) << data;
                },
                true, "bad.pdf: warning: damaged file, repaired"},
        // qpdf reads this file, repairing the key length, but writes a copy whose streams no longer decode: the
        // copy must be read back before it takes its name.
        BadCase{"EncryptionDictionaryMisnamesLength",
                [](const fs::path& f, const fs::path& g) {
                  Shell("qpdf --allow-weak-crypto --encrypt '' owner 128 -- " + Q(g) + " " + Q(f));
                  std::string data = ReadAll(f);
                  const std::string key = "/Filter /Standard /Length 128";
                  const auto at = data.find(key);
                  ASSERT_NE(at, std::string::npos) << "qpdf wrote no such encryption dictionary";
                  data.replace(at, key.size(), "/Filter /Standard /Lxngth 128");
                  std::ofstream(f, std::ios::binary) << data;
                },
                false, "does not read back"},
        BadCase{"TruncatedHead",
                [](const fs::path& f, const fs::path& g) {
                  std::ofstream(f, std::ios::binary) << ReadAll(g).substr(0, 60);
                },
                false, "cannot be read as PDF"},
        // Its marks could only be written beside content no reader can decode, into a file that fails the check.
        BadCase{"UndecodablePageContent",
                [](const fs::path& f, const fs::path&) {
                  SamplePage broken;
                  broken.undecodable = true;
                  test::WritePdf(f.string(), {SamplePage{}, broken});
                },
                false, "page 2: errors while decoding"},
        BadCase{"TruncatedTail",
                [](const fs::path& f, const fs::path& g) {
                  const std::string data = ReadAll(g);
                  std::ofstream(f, std::ios::binary) << data.substr(0, data.size() * 4 / 5);
                },
                false, "cannot be read as PDF"},
        BadCase{"PageTooLargeForTheFrame",
                [](const fs::path& f, const fs::path&) {
                  SamplePage huge;
                  huge.media = Box{0, 0, 14390, 500};
                  test::WritePdf(f.string(), {huge});
                },
                false, "too large"}),
    ::orvan::test::CaseName{});

TEST_F(EndToEnd, NeverWritesOntoAnInput) {
  const fs::path a = Sample("a.pdf", {SamplePage{}});
  const fs::path marked = Sample("a-marks.pdf", {SamplePage{}});
  const std::string before = ReadAll(marked);
  const Outcome run = Mark({Arg(a), Arg(marked)});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("would replace an input file"), std::string::npos) << run.err;
  EXPECT_EQ(ReadAll(marked), before);
  EXPECT_TRUE(fs::exists(dir_ / "a-marks-marks.pdf"));
}

TEST_F(EndToEnd, AnOutputFolderThatIsAFileIsNamedSo) {
  const fs::path input = Sample("a.pdf", {SamplePage{}});
  std::ofstream(dir_ / "out") << "not a folder";
  const Outcome run = Mark({"--out", Arg(dir_ / "out"), Arg(input)});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("is not a folder"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("does not exist"), std::string::npos) << run.err;
}

TEST_F(EndToEnd, SummaryCountsReadAsPeopleWriteThem) {
  const fs::path a = Sample("a.pdf", {SamplePage{}}), b = Sample("b.pdf", {SamplePage{}});
  EXPECT_NE(Mark({Arg(a)}).out.find("1 file marked, 0 failed"), std::string::npos);
  EXPECT_NE(Mark({Arg(a), Arg(b)}).out.find("2 files marked, 0 failed"), std::string::npos);
  EXPECT_NE(Mark({Arg(dir_ / "none.pdf")}).out.find("0 files marked, 1 failed"), std::string::npos);
}

// Explorer hands over whatever name the file has.
TEST_F(EndToEnd, NamesWithSpacesAndAccentsArriveIntact) {
  const fs::path input = Sample("\xc3\x89tiquette \xc3\xa9t\xc3\xa9.pdf", {SamplePage{}});
  const Outcome run = Mark({Arg(input)});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(dir_ / "\xc3\x89tiquette \xc3\xa9t\xc3\xa9-marks.pdf"));
  EXPECT_NE(run.err.find("\xc3\x89tiquette \xc3\xa9t\xc3\xa9.pdf"), std::string::npos) << run.err;
}

TEST_F(EndToEnd, HelpVersionAndUsage) {
  const Outcome help = Mark({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--squares"), std::string::npos);
  const Outcome version = Mark({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.out.find(MARKWELL_EXPECTED_VERSION), std::string::npos) << version.out;
  const Outcome usage = Mark({});
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("no input file"), std::string::npos) << usage.err;
}

}  // namespace
}  // namespace orvan::markwell
