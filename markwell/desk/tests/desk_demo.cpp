// The demo's hands on a running MarkwellDesk.exe: one command per call, so that a script can take a picture
// between them. Prints the window's rectangle as "left top width height".
//   desk_demo idle [TIMEOUT_MS] | check | shot FILE.bmp | close
// idle: waits until the window is there and no run goes on; check: presses Check and waits for the run's end.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "desk_layout.h"
#include "window_driver.h"

namespace desk = orvan::markwell::desk;

namespace {

HWND Desk() { return FindWindowW(L"OrvanMarkwellDesk", nullptr); }

// The window of a run that has ended: Mark can be pressed again.
HWND Idle(DWORD timeoutMs) {
  for (DWORD waited = 0; waited <= timeoutMs; waited += 100) {
    HWND window = Desk();
    if (window && IsWindowVisible(window) && IsWindowEnabled(GetDlgItem(window, desk::kMark))) {
      SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, nullptr);
      return window;
    }
    Sleep(100);
  }
  return nullptr;
}

int PrintRect(HWND window) {
  if (!window) {
    std::fprintf(stderr, "desk_demo: no window of Markwell Desk, or it did not finish its run\n");
    return 1;
  }
  RECT r{};
  GetWindowRect(window, &r);
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fprintf(stderr, "usage: desk_demo idle [TIMEOUT_MS] | check | shot FILE.bmp | close\n");
    return 2;
  }
  const std::string& command = args[0];
  if (command == "idle") return PrintRect(Idle(args.size() > 1 ? std::strtoul(args[1].c_str(), nullptr, 10) : 120000));
  HWND window = Idle(120000);
  if (!window) return PrintRect(nullptr);
  if (command == "check") {
    SendMessageW(GetDlgItem(window, desk::kCheck), BM_CLICK, 0, 0);
    return PrintRect(Idle(120000));
  }
  if (command == "shot" && args.size() == 2) {
    // The picture and the list are painted once the run's last events are shown.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(500);
    return orvan::test::SaveWindowPicture(window, args[1]) ? PrintRect(window) : 1;
  }
  if (command == "close") {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return 0;
  }
  std::fprintf(stderr, "desk_demo: unknown command %s\n", command.c_str());
  return 2;
}
