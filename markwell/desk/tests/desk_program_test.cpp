// MarkwellDesk.exe itself, started as the Start menu and Explorer's entries start it, its windows read from this
// process: a command line with names of any kind, relative ones and folders; the options kept across a restart;
// a burst of starts, one per file as Explorer makes them for a right-click on several files, that ends in one
// window and one run; its layout for the screen's scale at start; the About box; its manifest.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "desk_layout.h"
#include "registry_sandbox.h"
#include "sample_pdfs.h"
#include "screen_scale.h"
#include "start_program.h"
#include "utf8_path.h"
#include "window_driver.h"
#include "wine_paths.h"

namespace fs = std::filesystem;

namespace orvan::markwell::desk::test {
namespace {

using orvan::test::Utf8Text;
std::string Named(const fs::path& path) { return orvan::markwell::Utf8Text(path); }

const std::string kSettings = "Software\\Orvan\\Markwell";
const fs::path kProgram = fs::path(orvan::test::programFolder()) / "MarkwellDesk.exe";

// One start of the program; its windows closed, and the process waited for, when the object goes.
class Started {
public:
  Started(const std::vector<std::wstring>& args, const fs::path& folder) {
    std::wstring command = L"\"" + kProgram.wstring() + L"\"";
    for (const auto& arg : args) command += L" \"" + arg + L"\"";
    if (const DWORD error = orvan::test::StartProgram(command, info_, 0, folder.c_str()))
      ADD_FAILURE() << "cannot start " << kProgram << ": " << error;
  }
  ~Started() {
    if (!info_.hProcess) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
      if (HWND window = Window(0)) PostMessageW(window, WM_CLOSE, 0, 0);
      if (WaitForSingleObject(info_.hProcess, 30000) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 1);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  // The program's visible window of a class, waited for; null when none appears.
  HWND Window(DWORD timeoutMs = 60000, const wchar_t* className = L"OrvanMarkwellDesk") const {
    Search search{info_.dwProcessId, className};
    for (DWORD waited = 0;; waited += 50) {
      search.found = nullptr;
      EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
      if (search.found) {
        // Creation may still run when the window shows; an answered message means it is done.
        SendMessageTimeoutW(search.found, WM_NULL, 0, 0, SMTO_NORMAL, 20000, nullptr);
        return search.found;
      }
      if (waited >= timeoutMs || WaitForSingleObject(info_.hProcess, 0) != WAIT_TIMEOUT) return nullptr;
      Sleep(50);
    }
  }
  // The exit code, or STILL_ACTIVE when the process still runs after the timeout.
  DWORD WaitForExit(DWORD timeoutMs) const {
    WaitForSingleObject(info_.hProcess, timeoutMs);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }

private:
  struct Search {
    DWORD pid;
    const wchar_t* className;
    HWND found = nullptr;
  };
  static BOOL CALLBACK Match(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (pid != search->pid || lstrcmpW(name, search->className) != 0 || !IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
  }

  PROCESS_INFORMATION info_{};
};

class DeskProgram : public ::testing::Test {
protected:
  void SetUp() override {
    orvan::test::RegistrySandbox::removeTree(HKEY_CURRENT_USER, kSettings);
    dir_ = fs::temp_directory_path() /
           ("markwell-desk-program-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    orvan::test::RegistrySandbox::removeTree(HKEY_CURRENT_USER, kSettings);
  }
  fs::path Pdf(const std::string& name) {
    const fs::path file = dir_ / Utf8Path(name), plain = dir_ / "writing.pdf";
    fs::create_directories(file.parent_path());
    orvan::markwell::test::WritePdf(plain.string(), {orvan::markwell::test::SamplePage{}});
    fs::rename(plain, file);
    return file;
  }
  static std::vector<std::vector<std::string>> Rows(HWND window) {
    return orvan::test::ListViewRows(GetDlgItem(window, kFileList), 4);
  }
  // Waits until every row of the window says this state.
  static bool AllRowsSay(HWND window, const std::string& state, std::size_t count) {
    for (int waited = 0; waited < 1200; ++waited) {
      const auto rows = Rows(window);
      if (rows.size() == count &&
          std::all_of(rows.begin(), rows.end(), [&](const auto& row) { return row[2] == state; }))
        return true;
      Sleep(50);
    }
    return false;
  }
  fs::path dir_;
};

// The texts of the error or message box a process shows, read from here; the box is closed.
std::vector<std::string> BoxTexts(DWORD pid, DWORD timeoutMs = 20000) {
  for (DWORD waited = 0; waited < timeoutMs; waited += 100) {
    for (HWND box = FindWindowW(L"#32770", nullptr); box; box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(box, &owner);
      if (owner != pid || !IsWindowVisible(box)) continue;
      std::vector<std::string> texts{Utf8Text(box)};
      for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        if (lstrcmpiW(name, L"Static") == 0 && !Utf8Text(child).empty()) texts.push_back(Utf8Text(child));
      }
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return texts;
    }
    Sleep(100);
  }
  return {};
}

DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

// ---- The command line ----

TEST_F(DeskProgram, MarksWhatTheCommandLineNamesRelativeNamesFoldersAndAnyCharactersAlike) {
  Pdf("\u00e9tiquette \u65e5\u672c.pdf");
  Pdf("job/one.pdf");
  Pdf("job/two.pdf");
  Started desk({L"--mark", L"\u00e9tiquette \u65e5\u672c.pdf", (dir_ / "job").wstring()}, dir_);
  HWND window = desk.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Utf8Text(window), "Markwell Desk " MARKWELL_EXPECTED_VERSION);
  ASSERT_TRUE(AllRowsSay(window, "Marked", 3)) << ::testing::PrintToString(Rows(window));
  const auto rows = Rows(window);
  EXPECT_EQ(rows[0][0], "\u00e9tiquette \u65e5\u672c.pdf");
  EXPECT_EQ(rows[0][3], Named(dir_ / Utf8Path("\u00e9tiquette \u65e5\u672c-marks.pdf")));
  EXPECT_EQ(rows[2][3], Named(dir_ / "job" / "two-marks.pdf"));
}

TEST_F(DeskProgram, ALineNotUnderstoodListsItsFilesRunsNothingAndSaysWhy) {
  Pdf("a.pdf");
  Started desk({L"--mark", L"--quiet", L"a.pdf"}, dir_);
  HWND window = desk.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(BoxTexts(ProcessOf(window)),
            (std::vector<std::string>{"Markwell Desk",
                                      "The command line was not understood: unknown option --quiet (--mark, --check)."}));
  Sleep(2000);  // longer than a burst is collected
  const auto rows = Rows(window);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][2], "Waiting");
}

// ---- A burst of starts from Explorer ----

TEST_F(DeskProgram, ABurstOfStartsOnePerFileEndsInOneWindowAndOneRun) {
  std::vector<std::unique_ptr<Started>> starts;
  for (const char* name : {"first.pdf", "second.pdf", "third.pdf", "fourth.pdf"})
    Pdf(name);
  // As Explorer starts a command-line verb for each file of the selection, one right after the other.
  for (const wchar_t* name : {L"first.pdf", L"second.pdf", L"third.pdf", L"fourth.pdf"})
    starts.push_back(std::make_unique<Started>(std::vector<std::wstring>{L"--mark", (dir_ / name).wstring()}, dir_));
  const auto ended = [&] {
    return std::count_if(starts.begin(), starts.end(), [](const auto& start) { return start->WaitForExit(0) != STILL_ACTIVE; });
  };
  for (int waited = 0; waited < 600 && ended() < 3; ++waited) Sleep(100);
  HWND window = nullptr;
  for (const auto& start : starts) {
    const DWORD code = start->WaitForExit(0);
    if (code == STILL_ACTIVE) {
      window = start->Window();
    } else {
      EXPECT_EQ(code, 0u) << "a start that handed its file over ends well";
    }
  }
  EXPECT_EQ(ended(), 3) << "every start but one hands its file over and ends";
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(AllRowsSay(window, "Marked", 4)) << ::testing::PrintToString(Rows(window));
  for (const char* name : {"first", "second", "third", "fourth"})
    EXPECT_TRUE(fs::exists(dir_ / (std::string(name) + "-marks.pdf"))) << name;
  EXPECT_EQ(Utf8Text(GetDlgItem(window, kStatus)), "4 files marked, 0 failed") << "one run marked them all";
}

// ---- Options kept, the About box ----

TEST_F(DeskProgram, TheOptionsArrangedBeforeClosingAreThereAtTheNextStart) {
  const fs::path folder = dir_ / Utf8Path("marqu\u00e9es");
  fs::create_directories(folder);
  {
    Started desk({}, dir_);
    HWND window = desk.Window();
    ASSERT_NE(window, nullptr);
    SendMessageW(GetDlgItem(window, kBoxChoice), CB_SETCURSEL, 2, 0);
    SendMessageW(GetDlgItem(window, kSquares), BM_CLICK, 0, 0);
    SendMessageW(GetDlgItem(window, kIntoFolder), BM_CLICK, 0, 0);
    SendMessageW(GetDlgItem(window, kFolder), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
    SendMessageW(GetDlgItem(window, kClearance), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"3.5"));
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_EQ(desk.WaitForExit(30000), 0u);
  }
  Started again({}, dir_);
  HWND window = again.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(SendMessageW(GetDlgItem(window, kBoxChoice), CB_GETCURSEL, 0, 0), 2) << "the TrimBox";
  EXPECT_EQ(SendMessageW(GetDlgItem(window, kSquares), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(GetDlgItem(window, kIntoFolder), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(GetDlgItem(window, kBeside), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(Utf8Text(GetDlgItem(window, kFolder)), Named(folder));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, kFolder)));
  EXPECT_EQ(Utf8Text(GetDlgItem(window, kClearance)), "3.5");
}

TEST_F(DeskProgram, TheAboutBoxOfTheSystemMenuGivesTheVersion) {
  Started desk({}, dir_);
  HWND window = desk.Window();
  ASSERT_NE(window, nullptr);
  PostMessageW(window, WM_SYSCOMMAND, 16, 0);
  const auto texts = BoxTexts(ProcessOf(window));
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "About Markwell Desk");
  EXPECT_EQ(texts[1].rfind("Markwell Desk " MARKWELL_EXPECTED_VERSION "\n", 0), 0u) << texts[1];
  EXPECT_NE(texts[1].find("Markwell.exe"), std::string::npos) << "it names the program for scripts";
}

// ---- The screen's scale at start ----

class StartScale : public DeskProgram, public ::testing::WithParamInterface<int> {
protected:
  using SetThreadDpiAwarenessContextFn = HANDLE(WINAPI*)(HANDLE);
  void SetUp() override {
    DeskProgram::SetUp();
    // Positions and sizes in the program's own pixels, not scaled for a program that knows no DPI.
    ASSERT_NE(setAwareness_, nullptr);
    before_ = setAwareness_(reinterpret_cast<HANDLE>(-3));  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE
  }
  void TearDown() override {
    if (before_) setAwareness_(before_);
    DeskProgram::TearDown();
  }
  SetThreadDpiAwarenessContextFn setAwareness_ = reinterpret_cast<SetThreadDpiAwarenessContextFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32"), "SetThreadDpiAwarenessContext")));
  HANDLE before_ = nullptr;
};

TEST_P(StartScale, LaysTheWindowOutForIt) {
  const int dpi = GetParam();
  std::unique_ptr<Started> desk;
  {
    orvan::test::ScreenDpi screen(static_cast<DWORD>(dpi));
    desk = std::make_unique<Started>(std::vector<std::wstring>{}, dir_);
    ASSERT_NE(desk->Window(), nullptr);
  }
  HWND window = desk->Window();
  const auto size = [&](int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(window, id), &r);
    return std::pair<long, long>{r.right - r.left, r.bottom - r.top};
  };
  using orvan::test::AtDpi;
  EXPECT_EQ(size(kMark), (std::pair<long, long>{AtDpi(90, dpi), AtDpi(26, dpi)}));
  EXPECT_EQ(size(kAddFiles), (std::pair<long, long>{AtDpi(100, dpi), AtDpi(26, dpi)}));
  // As large as planned, as far as the desktop has room.
  RECT client{}, outer{}, desktop{};
  GetClientRect(window, &client);
  GetWindowRect(window, &outer);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
  EXPECT_TRUE(outer.left >= desktop.left && outer.top >= desktop.top && outer.right <= desktop.right &&
              outer.bottom <= desktop.bottom);
  EXPECT_TRUE(client.right == AtDpi(kFirstClient.cx, dpi) || outer.right - outer.left == desktop.right - desktop.left);
  EXPECT_TRUE(client.bottom == AtDpi(kFirstClient.cy, dpi) || outer.bottom - outer.top == desktop.bottom - desktop.top);
  EXPECT_GE(client.right, AtDpi(kMinimumClient.cx, dpi));
  EXPECT_GE(client.bottom, AtDpi(kMinimumClient.cy, dpi));
}

INSTANTIATE_TEST_SUITE_P(Dpi, StartScale, ::testing::Values(96, 144),
                         [](const auto& info) { return "At" + std::to_string(info.param); });

// ---- The program file ----

TEST(DeskManifest, AsksForVisualStylesPerMonitorScalingAndTheUsersOwnRights) {
  HMODULE exe = LoadLibraryExW(kProgram.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(exe, nullptr);
  HRSRC found = FindResourceW(exe, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(found, nullptr);
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(exe, found))), SizeofResource(exe, found));
  FreeLibrary(exe);
  EXPECT_NE(manifest.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"), std::string::npos);
  EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor<"), std::string::npos);
  EXPECT_NE(manifest.find(R"(level="asInvoker" uiAccess="false")"), std::string::npos);
}

}  // namespace
}  // namespace orvan::markwell::desk::test
