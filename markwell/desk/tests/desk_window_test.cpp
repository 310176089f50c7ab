// Markwell's window as a person uses it, on a thread of this process under Wine with a real display: files from
// a drop and from the open dialog, a Mark run with a bad file among good ones, a Check run over a file with each
// kind of problem with its picture, Cancel and closing in the middle of a large file, the error box for what
// stops a run, the keyboard, a change of the monitor's scale and the window's size limits.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "batch.h"
#include "case_name.h"
#include "cut_plan_picture.h"
#include "desk_session.h"
#include "gdi_objects.h"
#include "illustrator_frame.h"
#include "registry_sandbox.h"
#include "sample_pdfs.h"
#include "scripted_user.h"
#include "settings_store.h"
#include "utf8_path.h"
#include "window.h"
#include "window_driver.h"
#include "wine_paths.h"

namespace fs = std::filesystem;

namespace orvan::markwell::desk::test {
namespace {

using orvan::markwell::test::SamplePage;
using orvan::test::Key;
using orvan::test::RegistrySandbox;

const std::string kSettings = "Software\\Orvan\\Markwell";

class Desk : public ::testing::Test {
protected:
  void SetUp() override {
    RegistrySandbox::removeTree(HKEY_CURRENT_USER, kSettings);
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir_ = fs::temp_directory_path() / ("markwell-desk-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    desk_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    RegistrySandbox::removeTree(HKEY_CURRENT_USER, kSettings);
  }

  // A PDF file of these pages under any name (UTF-8): written under a plain name, then renamed.
  fs::path Pdf(const std::string& name, std::vector<orvan::markwell::test::SamplePage> pages = {{}}) {
    const fs::path file = dir_ / Utf8Path(name), plain = dir_ / "writing.pdf";
    fs::create_directories(file.parent_path());
    orvan::markwell::test::WritePdf(plain.string(), pages);
    fs::rename(plain, file);
    return file;
  }
  fs::path Text(const std::string& name, const std::string& content = "not a PDF") {
    const fs::path file = dir_ / Utf8Path(name);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }
  std::vector<fs::path> TemporaryFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
      if (entry.path().extension() == ".tmp") found.push_back(entry.path());
    return found;
  }
  // A PDF that takes long enough to mark for a person to press Cancel in the middle of it: made once for all
  // the tests that need it.
  static const fs::path& LargePdf() {
    static const fs::path file = [] {
      const fs::path made = fs::temp_directory_path() / "markwell-desk-large.pdf";
      orvan::markwell::test::WritePdf(made.string(), std::vector<SamplePage>(kLargePages));
      return made;
    }();
    return file;
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove(fs::temp_directory_path() / "markwell-desk-large.pdf", ignored);
  }
  static constexpr int kLargePages = 4000;

  // Starts a Mark run over the large file and two small ones and returns once the large one is under way.
  DeskSession& MarkingTheLargeFile() {
    const fs::path large = dir_ / "large.pdf";
    fs::copy_file(LargePdf(), large);
    DeskSession& desk = Open({.files = {large, Pdf("small one.pdf"), Pdf("small two.pdf")}});
    desk.press(kMark);
    EXPECT_TRUE(DeskSession::waitFor([&] { return desk.rows().at(0).state.rfind("Marking: page", 0) == 0; }, 60000))
        << "the large file's pages are not counted: " << desk.rows().at(0).state;
    return desk;
  }

  DeskSession& Open(DeskStart start = {}) {
    desk_ = std::make_unique<DeskSession>(std::move(start));
    EXPECT_NE(desk_->window(), nullptr) << "no window";
    return *desk_;
  }

  std::unique_ptr<DeskSession> desk_;
  fs::path dir_;
};

std::vector<std::string> Files(const std::vector<Row>& rows) {
  std::vector<std::string> files;
  for (const Row& row : rows) files.push_back(row.file);
  return files;
}

// ---- Files in: a drop, the open dialog ----

TEST_F(Desk, ADropAddsItsFilesAndThePdfFilesOfItsFoldersEachOnce) {
  const fs::path label = Pdf("\u00e9tiquette \u65e5\u672c.pdf");
  Pdf("job/a.pdf");
  Pdf("job/B.PDF");
  Text("job/notes.txt");
  Pdf("job/archive/old.pdf");
  DeskSession& desk = Open();
  desk.drop({label, dir_ / "job", label});
  EXPECT_EQ(Files(desk.rows()), (std::vector<std::string>{"\u00e9tiquette \u65e5\u672c.pdf", "a.pdf", "B.PDF"}));
  EXPECT_EQ(desk.status(), "3 files added");
  desk.drop({dir_ / "job"});
  EXPECT_EQ(desk.rows().size(), 3u) << "nothing is listed twice";
  EXPECT_EQ(desk.status(), "No PDF file added: the list has them already, or the folders hold none");
}

TEST_F(Desk, TheOpenDialogAddsTheFilesChosenInItAndOpensWhereItWasLastUsed) {
  Pdf("first.pdf");
  Pdf("second.pdf");
  Text("notes.txt");
  SaveAddFolder(Utf8Text(dir_));
  orvan::scripted::Rule choose = orvan::scripted::ParseRule("Add PDF files|=Open");
  choose.fileName = "\"first.pdf\" \"second.pdf\"";
  orvan::scripted::ScriptedUser user({choose});
  DeskSession& desk = Open();
  desk.press(kAddFiles);
  EXPECT_EQ(Files(desk.rows()), (std::vector<std::string>{"first.pdf", "second.pdf"}));
  const auto dialogs = user.Take();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_TRUE(dialogs[0].byRule);
  EXPECT_EQ(dialogs[0].typed, choose.fileName);
}

// ---- Mark ----

TEST_F(Desk, MarkingSeveralFilesWithOneBadEndsEachRowWithItsResult) {
  const fs::path label = Pdf("\u00e9tiquette \u65e5\u672c.pdf", std::vector<orvan::markwell::test::SamplePage>(3));
  const fs::path broken = Text("broken.pdf"), last = Pdf("last.pdf");
  DeskSession& desk = Open({.files = {label, broken, last}});
  desk.press(kMark);
  ASSERT_TRUE(desk.waitUntilIdle());
  const fs::path marked = dir_ / Utf8Path("\u00e9tiquette \u65e5\u672c-marks.pdf");
  EXPECT_EQ(desk.rows(), (std::vector<Row>{{"\u00e9tiquette \u65e5\u672c.pdf", "3", "Marked", Utf8Text(marked)},
                                           {"broken.pdf", "", "Failed", "not a PDF file"},
                                           {"last.pdf", "1", "Marked", Utf8Text(dir_ / "last-marks.pdf")}}));
  EXPECT_EQ(desk.status(), "2 files marked, 1 failed");
  EXPECT_TRUE(fs::exists(marked));
  EXPECT_TRUE(fs::exists(dir_ / "last-marks.pdf"));
  EXPECT_FALSE(fs::exists(dir_ / "broken-marks.pdf"));
  EXPECT_EQ(SendMessageW(desk.control(kProgress), PBM_GETPOS, 0, 0), 1000);
}

// ---- Check: every kind of problem in its row, its list of findings and its picture ----

double Pt(double mm) { return frame::MmToPoints(mm); }
const std::string kCutLine = "/CC CS 1 SCN 0.5 w 100 100 200 300 re S";

SamplePage With(const std::function<void(SamplePage&)>& change) {
  SamplePage page;
  change(page);
  return page;
}

struct KindCase {
  const char* name;
  SamplePage page;
  bool marked;          // marked before the check
  const char* state;    // the row's state
  const char* finding;  // the start of the first finding's text; "" for none
  bool circled;         // the picture circles it
};

const KindCase kKinds[] = {
    {"Ready", With([](SamplePage& p) { p.extra = kCutLine; }), true, "Ready to cut", "", false},
    {"FrameMissing", With([](SamplePage& p) { p.extra = kCutLine; }), false, "1 problem",
     "no registration-mark frame (it belongs around the MediaBox)", true},
    {"FrameMisplaced", With([](SamplePage& p) {
       p.extra = kCutLine;
       p.frameAround = Box{Pt(3), -Pt(2), 595 + Pt(3), 842 - Pt(2)};
     }),
     false, "1 problem", "the frame lies 3.61 mm from where it belongs around the MediaBox", true},
    {"FrameRepeated", With([](SamplePage& p) {
       p.extra = kCutLine;
       p.frameAround = Box{0, 0, 595, 842};
     }),
     true, "1 problem", "the frame is drawn 2 times over itself", false},
    {"FrameOffRegmark", With([](SamplePage& p) {
       p.extra = kCutLine;
       p.frameAround = Box{0, 0, 595, 842};
       p.frameOnRegmark = false;
     }),
     false, "1 problem", "the registration marks are not on a \"Regmark\" layer", false},
    {"CutLineFilled", With([](SamplePage& p) { p.extra = "/CC cs 1 scn 100 100 50 50 re f"; }), true, "1 problem",
     "a CutContour path is filled, not stroked", false},
    {"CutLineTint", With([](SamplePage& p) { p.extra = "/KC CS 0.5 SCN 100 100 m 200 100 l S"; }), true,
     "1 problem", "a KissCut line is at 50 % tint, not 100 %", false},
    {"CutContourOpen", With([](SamplePage& p) { p.extra = "/CC CS 1 SCN 100 100 m 200 100 l 200 200 l S"; }), true,
     "1 problem", "an open CutContour path: its ends lie 49.89 mm apart", false},
    {"CutLineOutside", With([](SamplePage& p) { p.extra = "/PF CS 1 SCN -50 400 m 100 400 l S"; }), true, "1 problem",
     "a Perforation line reaches 7.64 mm beyond the marks' inner edges", true},
    {"InkNearAMark", With([](SamplePage& p) {
       const double centre = -Pt(12.5), edge = centre + Pt(2.5) + Pt(1);
       p.extra = kCutLine + " 0 0 0 1 k " + std::to_string(edge) + " " + std::to_string(centre - 5) + " 10 10 re f";
     }),
     true, "1 problem", "ink 1 mm from the registration mark at", true},
    {"ContentUnreadable", With([](SamplePage& p) { p.undecodable = true; }), false, "2 problems, 1 warning",
     "content that cannot be read", false},
    {"NoCutLines", SamplePage{}, true, "Ready to cut, 1 warning", "warning: no cut lines on this page", false},
    {"SpotNamedNearlyLikeACutterColour", With([](SamplePage& p) { p.extra = kCutLine + " /XX CS 1 SCN 100 100 50 50 re S"; }),
     true, "Ready to cut, 1 warning", "warning: spot colour \"cutcontour\" is no colour of the cutter", false},
    {"ArtBoxWithoutArea", With([](SamplePage& p) {
       p.extra = kCutLine;
       p.art = Box{200, 300, 200, 300};
     }),
     true, "Ready to cut, 1 warning", "warning: the ArtBox has no area; the frame goes around the MediaBox", false},
};

// The picture's pixels in the colours of findings' circles, as the window paints it.
int FindingPixels(HWND plan) {
  RECT area{};
  GetClientRect(plan, &area);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), area.right, -area.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  orvan::ui::ClientDC screen(nullptr);
  orvan::ui::MemoryDC memory(screen.get());
  orvan::ui::Bitmap picture(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  orvan::ui::Selection selected(memory.get(), picture.get());
  SendMessageW(plan, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.get()), PRF_CLIENT);
  GdiFlush();
  int count = 0;
  const auto* pixel = static_cast<const DWORD*>(bits);
  for (LONG i = 0; i < area.right * area.bottom; ++i) {
    const DWORD rgb = pixel[i] & 0xffffff;
    Finding problem, warning;
    warning.warning = true;
    if (rgb == FindingMarkColour(problem) || rgb == FindingMarkColour(warning)) ++count;
  }
  return count;
}

std::vector<std::string> ListBoxItems(HWND box) {
  std::vector<std::string> items;
  const int count = static_cast<int>(SendMessageW(box, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::wstring item(static_cast<size_t>(SendMessageW(box, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    item.resize(static_cast<size_t>(SendMessageW(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
    items.push_back(Utf8Text(fs::path(item)));
  }
  return items;
}

void SelectRow(HWND list, int row) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
  item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

TEST_F(Desk, CheckingShowsEachKindOfProblemInItsRowItsFindingsAndItsPicture) {
  std::vector<fs::path> inputs;
  for (const KindCase& c : kKinds) {
    const fs::path file = Pdf(std::string(c.name) + ".pdf", {c.page});
    if (!c.marked) {
      inputs.push_back(file);
      continue;
    }
    const auto marked = MarkFiles({file}, MarkSettings{}, {});
    ASSERT_TRUE(marked.at(0).marked) << c.name;
    inputs.push_back(marked[0].output);
  }
  DeskSession& desk = Open({.files = inputs});
  desk.press(kCheck);
  ASSERT_TRUE(desk.waitUntilIdle());
  const auto rows = desk.rows();
  ASSERT_EQ(rows.size(), std::size(kKinds));
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    const KindCase& c = kKinds[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rows[i].state, c.state);
    const std::string problem = c.finding;
    if (!problem.empty() && problem.rfind("warning: ", 0) != 0) {
      EXPECT_NE(rows[i].result.find("page 1: " + problem), std::string::npos) << rows[i].result;
    }
    SelectRow(desk.control(kFileList), static_cast<int>(i));
    // Each finding of the page is listed under the number its circle carries.
    const std::string listed = problem.empty() ? "Nothing to report on this page: it is ready to cut." : problem;
    EXPECT_TRUE(DeskSession::waitFor(
        [&] {
          for (const std::string& item : ListBoxItems(desk.control(kFindings))) {
            const auto number = item.find(". ");
            if (item == listed || (number != std::string::npos && item.rfind(listed, 0) == 0) ||
                (number != std::string::npos && item.compare(number + 2, listed.size(), listed) == 0))
              return true;
          }
          return false;
        },
        5000))
        << ::testing::PrintToString(ListBoxItems(desk.control(kFindings)));
    const int circled = FindingPixels(desk.control(kPlanView));
    if (c.circled) {
      EXPECT_GT(circled, 0) << "the picture circles the finding";
    }
    if (problem.empty()) {
      EXPECT_EQ(circled, 0) << "nothing circled on a page ready to cut";
    }
  }
  EXPECT_EQ(desk.status(), "14 files checked: 4 ready to cut, 10 with problems");
}

// ---- Cancel and close in the middle of a large file ----

TEST_F(Desk, CancelInTheMiddleOfALargeFileFinishesItAndLeavesTheRestUntouched) {
  DeskSession& desk = MarkingTheLargeFile();
  EXPECT_TRUE(SendMessageTimeoutW(desk.window(), WM_NULL, 0, 0, SMTO_NORMAL, 1000, nullptr))
      << "the window answers while it marks";
  desk.press(kCancel);
  EXPECT_FALSE(IsWindowEnabled(desk.control(kCancel)));
  ASSERT_TRUE(desk.waitUntilIdle());
  const auto rows = desk.rows();
  EXPECT_EQ(rows[0].state, "Marked");
  EXPECT_EQ(rows[0].pages, std::to_string(kLargePages));
  for (int row : {1, 2}) EXPECT_EQ(rows[static_cast<size_t>(row)], (Row{row == 1 ? "small one.pdf" : "small two.pdf", "",
                                                                        "Cancelled", "not marked: the run was cancelled"}));
  EXPECT_EQ(desk.status(), "1 file marked, 0 failed; cancelled, 2 files not marked");
  EXPECT_TRUE(fs::exists(dir_ / "large-marks.pdf"));
  EXPECT_FALSE(fs::exists(dir_ / "small one-marks.pdf"));
  EXPECT_EQ(TemporaryFiles(), std::vector<fs::path>{});
}

TEST_F(Desk, ClosingInTheMiddleOfALargeFileClosesOnceItIsDone) {
  DeskSession& desk = MarkingTheLargeFile();
  PostMessageW(desk.window(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(DeskSession::waitFor([&] { return !IsWindow(desk.window()); }, 120000));
  EXPECT_TRUE(fs::exists(dir_ / "large-marks.pdf")) << "the file at work is finished";
  EXPECT_FALSE(fs::exists(dir_ / "small one-marks.pdf"));
  EXPECT_EQ(TemporaryFiles(), std::vector<fs::path>{});
}

// ---- What stops a run is told in an error box ----

struct RefusedCase {
  const char* name;
  int button;
  const char* folder;     // "" leaves the files beside their inputs
  const char* clearance;
  const char* box;        // the box's text
};

class Refused : public Desk, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, RunsNothingAndSaysWhyInAnErrorBox) {
  const RefusedCase& c = GetParam();
  orvan::scripted::ScriptedUser user;
  DeskSession& desk = Open({.files = {Pdf("a.pdf")}});
  if (*c.folder) {
    desk.press(kIntoFolder);
    SetWindowTextW(desk.control(kFolder), Utf8Path(c.folder).c_str());
  }
  SetWindowTextW(desk.control(kClearance), Utf8Path(c.clearance).c_str());
  desk.press(c.button);
  const auto boxes = user.Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Markwell Desk");
  EXPECT_EQ(boxes[0].texts, std::vector<std::string>{c.box});
  EXPECT_EQ(boxes[0].icon, "error");
  EXPECT_EQ(desk.rows().at(0).state, "Waiting");
  EXPECT_TRUE(IsWindowEnabled(desk.control(kMark)));
}

INSTANTIATE_TEST_SUITE_P(
    Options, Refused,
    ::testing::Values(RefusedCase{"AFolderThatIsNotThere", kMark, "C:\\nowhere\\marked", "2",
                                  "The folder for the marked files, C:\\nowhere\\marked, does not exist."},
                      RefusedCase{"NoFolderChosen", kMark, " ", "2",
                                  "The folder for the marked files needs its full name, with its drive, not \" \"."},
                      RefusedCase{"ClearanceWithACommaForTheDecimalPoint", kCheck, "", "2,5",
                                  "The clearance must be a distance in millimetres from 0 to 100, such as 2 or 1.5, "
                                  "not \"2,5\"."}),
    ::orvan::test::CaseName{});

// ---- The keyboard ----

const Key kTab{VK_TAB}, kBackTab{VK_TAB, VK_SHIFT}, kEnter{VK_RETURN}, kEsc{VK_ESCAPE}, kDown{VK_DOWN},
    kHome{VK_HOME}, kDelete{VK_DELETE};
Key Alt(char letter) { return Key{static_cast<WORD>(letter), VK_MENU}; }

TEST_F(Desk, TabWalksTheControlsThatCanBeUsedInTheirOrder) {
  DeskSession& desk = Open({.files = {Pdf("a.pdf"), Pdf("b.pdf")}});
  ASSERT_TRUE(orvan::test::BringToFront(desk.window()));
  EXPECT_EQ(orvan::test::Focus(desk.window()), desk.control(kFileList)) << "the list has the keyboard first";
  // The folder field and Browse wait for "Into this folder", Cancel for a run, Remove for a selection.
  for (int id : {kFindings, kBoxChoice, kSquares, kClearance, kBeside, kMark, kCheck, kAddFiles, kClear, kFileList}) {
    orvan::test::Type(desk.window(), {kTab});
    EXPECT_EQ(GetDlgCtrlID(orvan::test::Focus(desk.window())), id);
  }
  orvan::test::Type(desk.window(), {kBackTab});
  EXPECT_EQ(orvan::test::Focus(desk.window()), desk.control(kClear));
}

TEST_F(Desk, MnemonicsReachTheOptionsAndEnterMarks) {
  DeskSession& desk = Open({.files = {Pdf("a.pdf")}});
  ASSERT_TRUE(orvan::test::BringToFront(desk.window()));
  orvan::test::Type(desk.window(), {Alt('B'), kDown, Alt('Q'), Alt('T')});
  EXPECT_EQ(SendMessageW(desk.control(kBoxChoice), CB_GETCURSEL, 0, 0), 1) << "the ArtBox";
  EXPECT_EQ(SendMessageW(desk.control(kSquares), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(desk.control(kIntoFolder), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(IsWindowEnabled(desk.control(kFolder)));
  orvan::test::Type(desk.window(), {Alt('I'), Alt('F')});
  EXPECT_EQ(SendMessageW(desk.control(kBeside), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(orvan::test::Focus(desk.window()), desk.control(kFileList));
  orvan::test::Type(desk.window(), {kEnter});
  ASSERT_TRUE(desk.waitUntilIdle());
  EXPECT_EQ(desk.rows().at(0).state, "Marked");
}

TEST_F(Desk, DeleteRemovesTheSelectedRowsAndControlATakesThemAll) {
  DeskSession& desk = Open({.files = {Pdf("a.pdf"), Pdf("b.pdf"), Pdf("c.pdf")}});
  ASSERT_TRUE(orvan::test::BringToFront(desk.window()));
  orvan::test::Type(desk.window(), {kHome, Key{VK_DOWN, VK_SHIFT}, kDelete});
  EXPECT_EQ(Files(desk.rows()), std::vector<std::string>{"c.pdf"});
  desk.drop({dir_ / "a.pdf"});
  orvan::test::Type(desk.window(), {Key{'A', VK_CONTROL}, kDelete});
  EXPECT_EQ(desk.rows(), std::vector<Row>{});
}

TEST_F(Desk, EscCancelsARun) {
  DeskSession& desk = MarkingTheLargeFile();
  ASSERT_TRUE(orvan::test::BringToFront(desk.window()));
  orvan::test::Type(desk.window(), {kEsc});
  ASSERT_TRUE(desk.waitUntilIdle());
  EXPECT_EQ(desk.rows().at(2).state, "Cancelled");
}

// ---- The monitor's scale, the window's size ----

RECT Within(HWND control, HWND window) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

using Extent = std::pair<long, long>;  // width, height
Extent SizeOf(const RECT& r) { return {r.right - r.left, r.bottom - r.top}; }

// Every control inside the client area and none over another (the options' frame holds its own).
void ExpectLaidOutApart(const DeskSession& desk) {
  RECT client{};
  GetClientRect(desk.window(), &client);
  std::vector<std::pair<int, RECT>> placed;
  for (const DeskControl& row : DeskControls()) {
    if (row.id == kOptions) continue;
    RECT r = Within(desk.control(row.id), desk.window()), overlap{};
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom) << row.caption;
    for (const auto& [other, o] : placed) EXPECT_FALSE(IntersectRect(&overlap, &r, &o)) << row.id << " over " << other;
    placed.emplace_back(row.id, r);
  }
}

int FontHeight(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return std::abs(font.lfHeight);
}

TEST_F(Desk, AChangeOfTheMonitorsScaleLaysEverythingOutForItWithinTheSizeLimits) {
  DeskSession& desk = Open({.files = {Pdf("a.pdf")}});
  const int systemDpi = orvan::ui::SystemDpi(), heightAtSystem = FontHeight(desk.control(kMark));
  for (int dpi : {144, 96}) {
    SCOPED_TRACE(dpi);
    RECT now{};
    GetWindowRect(desk.window(), &now);
    RECT suggested{now.left, now.top, now.left + MulDiv(800, dpi, 96), now.top + MulDiv(620, dpi, 96)};
    SendMessageW(desk.window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    GetWindowRect(desk.window(), &now);
    EXPECT_TRUE(EqualRect(&now, &suggested)) << "the suggested place and size are taken";
    EXPECT_EQ(SizeOf(Within(desk.control(kMark), desk.window())), (Extent{MulDiv(90, dpi, 96), MulDiv(26, dpi, 96)}));
    EXPECT_NEAR(FontHeight(desk.control(kFileList)), MulDiv(heightAtSystem, dpi, systemDpi), 1);
    ExpectLaidOutApart(desk);
    SetWindowPos(desk.window(), nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    GetClientRect(desk.window(), &client);
    EXPECT_EQ(SizeOf(client), (Extent{MulDiv(kMinimumClient.cx, dpi, 96), MulDiv(kMinimumClient.cy, dpi, 96)}));
    ExpectLaidOutApart(desk);
  }
}

TEST_F(Desk, AGrowingWindowGrowsTheListAndThePictureAndKeepsTheRestAlongTheBottom) {
  DeskSession& desk = Open();
  SetWindowPos(desk.window(), nullptr, 0, 0, 1200, 900, SWP_NOMOVE | SWP_NOZORDER);
  RECT client{};
  GetClientRect(desk.window(), &client);
  const int dpi = orvan::ui::WindowDpi(desk.window());
  const auto at = [&](int px) { return MulDiv(px, dpi, 96); };
  const RECT list = Within(desk.control(kFileList), desk.window()), plan = Within(desk.control(kPlanView), desk.window());
  const RECT mark = Within(desk.control(kMark), desk.window()), cancel = Within(desk.control(kCancel), desk.window());
  EXPECT_EQ(cancel.right, client.right - at(10));
  EXPECT_EQ(mark.bottom, client.bottom - at(10));
  EXPECT_EQ(plan.right, client.right - at(10));
  EXPECT_EQ(list.right, plan.left - at(8));
  EXPECT_GT(SizeOf(list).second, client.bottom / 2);
  EXPECT_GT(SizeOf(plan).first * 3, client.right);
  ExpectLaidOutApart(desk);
}

// ---- Opening what was marked ----

// Windows opens PDF files with the recorder while the object lives, as a PDF viewer would be started.
class PdfFilesOpenWith {
public:
  explicit PdfFilesOpenWith(const fs::path& program) {
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, kCommand, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr);
    DWORD size = sizeof old_;
    had_ = RegQueryValueExW(key_, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(old_), &size) == ERROR_SUCCESS;
    const std::wstring command = L"\"" + program.wstring() + L"\" \"%1\"";
    RegSetValueExW(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
  }
  ~PdfFilesOpenWith() {
    if (had_) {
      RegSetValueExW(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(old_),
                     static_cast<DWORD>((wcslen(old_) + 1) * sizeof(wchar_t)));
    } else {
      RegDeleteValueW(key_, nullptr);
    }
    RegCloseKey(key_);
  }

private:
  static constexpr const wchar_t* kCommand = L"Software\\Classes\\pdffile\\shell\\open\\command";
  HKEY key_ = nullptr;
  wchar_t old_[1024] = {};
  bool had_ = false;
};

void DoubleClick(HWND list, int row) {
  RECT item{LVIR_LABEL, 0, 0, 0};
  SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&item));
  POINT at{item.left + 5, (item.top + item.bottom) / 2};
  ClientToScreen(list, &at);
  SetCursorPos(at.x, at.y);
  INPUT clicks[4]{};
  for (int i = 0; i < 4; ++i) {
    clicks[i].type = INPUT_MOUSE;
    clicks[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
  }
  SendInput(4, clicks, sizeof(INPUT));
  orvan::test::Settle(GetAncestor(list, GA_ROOT));
}

struct Explorer {
  HWND window = nullptr;
  std::string caption;
};

BOOL CALLBACK FindExplorer(HWND window, LPARAM found) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (IsWindowVisible(window) && lstrcmpW(name, L"ExplorerWClass") == 0) {
    auto* explorer = reinterpret_cast<Explorer*>(found);
    explorer->window = window;
    explorer->caption = orvan::test::Utf8Text(window);
    return FALSE;
  }
  return TRUE;
}

TEST_F(Desk, DoubleClickOpensTheMarkedFileAndTheFolderButtonShowsItInExplorer) {
  const fs::path record = dir_ / "opened.txt", recorder = fs::path(orvan::test::programFolder()) / "open_recorder.exe";
  SetEnvironmentVariableW(L"ORVAN_OPEN_RECORD", record.c_str());
  PdfFilesOpenWith viewer(recorder);
  fs::create_directories(dir_ / "marked copies");
  DeskSession& desk = Open({.files = {Pdf("plain.pdf"), Pdf("\u00e9tiquette.pdf")}});
  desk.press(kIntoFolder);
  SetWindowTextW(desk.control(kFolder), (dir_ / "marked copies").c_str());
  DoubleClick(desk.control(kFileList), 0);
  EXPECT_FALSE(fs::exists(record)) << "nothing to open before marking";
  EXPECT_EQ(desk.status(), "plain.pdf has no marked copy yet: Mark makes one");
  desk.press(kMark);
  ASSERT_TRUE(desk.waitUntilIdle());
  DoubleClick(desk.control(kFileList), 1);
  ASSERT_TRUE(DeskSession::waitFor([&] { return fs::exists(record); }, 20000)) << "no program was started";
  std::ifstream opened(record);
  std::string line;
  std::getline(opened, line);
  EXPECT_EQ(line, Utf8Text(dir_ / "marked copies" / Utf8Path("\u00e9tiquette-marks.pdf")));

  desk.press(kOpenFolder);
  Explorer explorer;
  EXPECT_TRUE(DeskSession::waitFor([&] { return !EnumWindows(FindExplorer, reinterpret_cast<LPARAM>(&explorer)); }, 30000))
      << "no Explorer window";
  EXPECT_EQ(explorer.caption, "marked copies");
  if (explorer.window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(explorer.window, &pid);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    PostMessageW(explorer.window, WM_CLOSE, 0, 0);
    if (process) {
      EXPECT_EQ(WaitForSingleObject(process, 20000), WAIT_OBJECT_0) << "Explorer did not close";
      CloseHandle(process);
    }
  }
}

}  // namespace
}  // namespace orvan::markwell::desk::test
