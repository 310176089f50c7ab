// The window layer's boundary: an error that escapes a message handler is shown in the standard error box
// with the application's title, and the window goes on handling messages afterwards; a Unicode window's texts,
// its controls' and its error box's are UTF-8 whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "controls.h"
#include "error_box.h"
#include "unicode_text.h"
#include "window.h"

using namespace orvan::ui;

namespace {

constexpr UINT kFail = WM_APP + 1;
constexpr UINT kWork = WM_APP + 2;

class FailingWindow : public Window {
public:
  // unicode: a window of a Unicode class, whose texts are UTF-8.
  void Create(bool unicode = false, const std::string& caption = "failing") {
    const char* name = unicode ? "OrvanFailingUnicodeWindow" : "OrvanFailingWindow";
    RegisterWindowClass({.name = name, .unicode = unicode});
    CreateHandle({.className = name, .caption = caption, .style = WS_POPUP});
  }
  int worked = 0;

protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kFail) throw std::runtime_error(reinterpret_cast<const char*>(lParam));
    if (message == kWork) return ++worked;
    return Window::WndProc(message, wParam, lParam);
  }
};

struct SeenBox {
  std::string title, text;
};

// Waits on another thread for an error box of this process, reads it and presses OK, as a user would.
SeenBox AnswerErrorBox(std::atomic<bool>& stop) {
  SeenBox seen;
  DWORD self = GetCurrentProcessId();
  while (!stop) {
    for (HWND box = FindWindowA("#32770", nullptr); box; box = FindWindowExA(nullptr, box, "#32770", nullptr)) {
      DWORD pid = 0;
      GetWindowThreadProcessId(box, &pid);
      if (pid != self || !IsWindowVisible(box)) continue;
      wchar_t text[256] = {}, title[256] = {};
      GetDlgItemTextW(box, 0xFFFF, text, 256);
      GetWindowTextW(box, title, 256);
      seen = {Utf8(title), Utf8(text)};
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      return seen;
    }
    Sleep(50);
  }
  return seen;
}

struct ErrorCase {
  const char* name;
  const char* thrown;
  const char* shown;
  bool unicode = false;
};

class ErrorBox : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorBox, AnEscapingErrorIsShownWithTheTitleAndTheWindowGoesOn) {
  SetApplicationTitle("Orvan Cutbench");
  FailingWindow window;
  window.Create(GetParam().unicode);
  std::atomic<bool> stop = false;
  SeenBox seen;
  std::thread user([&] { seen = AnswerErrorBox(stop); });
  LRESULT failed = SendMessageA(window.Handle(), kFail, 0, reinterpret_cast<LPARAM>(GetParam().thrown));
  stop = true;
  user.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(seen.title, "Orvan Cutbench");
  EXPECT_EQ(seen.text, GetParam().shown);
  EXPECT_EQ(SendMessageA(window.Handle(), kWork, 0, 0), 1);
  EXPECT_TRUE(IsWindow(window.Handle()));
}

INSTANTIATE_TEST_SUITE_P(Messages, ErrorBox,
                         ::testing::Values(ErrorCase{"GetsAFullStop", "Cannot write the report", "Cannot write the report."},
                                           ErrorCase{"KeepsItsOwnFullStop", "Disk full.", "Disk full."},
                                           ErrorCase{"EmptyTextIsExplained", "", "An unexpected error occurred."},
                                           ErrorCase{"UnicodeWindowShowsItsUtf8", "Cannot open \u00e9tiquette \u65e5\u672c.pdf",
                                                     "Cannot open \u00e9tiquette \u65e5\u672c.pdf.", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnicodeWindow, TakesAndGivesItsTextsAndThoseOfItsControlsAsUtf8) {
  const std::string caption = "\u00e9tiquette \u65e5\u672c", button = "A\u00f1adir \u65e5\u672c";
  FailingWindow window;
  window.Create(true, caption);
  EXPECT_TRUE(IsWindowUnicode(window.Handle()));
  EXPECT_EQ(WindowText(window.Handle()), caption);
  wchar_t wide[64] = {};
  GetWindowTextW(window.Handle(), wide, 64);
  EXPECT_EQ(std::wstring(wide), L"\u00e9tiquette \u65e5\u672c");
  HWND control = CreateControl({.kind = ControlKind::Button, .parent = window.Handle(), .id = 1, .x = 0, .y = 0,
                                .width = 80, .height = 20, .caption = button});
  EXPECT_TRUE(IsWindowUnicode(control));
  EXPECT_EQ(WindowText(control), button);
  SetText(control, caption);
  EXPECT_EQ(WindowText(control), caption);
}

}  // namespace
