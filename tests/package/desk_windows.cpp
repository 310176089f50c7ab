// Reads every window of Markwell Desk on the desktop as a person sees it, once no run goes on in any, and closes
// them: how the package checks see what the Explorer entries started. Prints "window CAPTION" for each, then a
// line "FILE | STATE | RESULT" per file of its list.
//   desk_windows [TIMEOUT_MS]     exit code 1 when no window appeared, or a run still went on, in time
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "window_driver.h"

namespace {

BOOL CALLBACK Collect(HWND window, LPARAM found) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (IsWindowVisible(window) && lstrcmpW(name, L"OrvanMarkwellDesk") == 0)
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  return TRUE;
}

std::vector<HWND> DeskWindows() {
  std::vector<HWND> found;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::vector<std::vector<std::string>> Rows(HWND window) {
  return orvan::test::ListViewRows(FindWindowExW(window, nullptr, L"SysListView32", nullptr), 4);
}

// A file waits or is at work while its state says so.
bool AtWork(HWND window) {
  for (const auto& row : Rows(window)) {
    const std::string& state = row[2];
    if (state == "Waiting" || state.rfind("Marking", 0) == 0 || state.rfind("Checking", 0) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const DWORD timeoutMs = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 60000;
  std::vector<HWND> windows;
  bool atWork = true;
  for (DWORD waited = 0; waited <= timeoutMs && atWork; waited += 200) {
    Sleep(200);
    windows = DeskWindows();
    atWork = windows.empty();
    for (HWND window : windows) atWork = atWork || AtWork(window);
  }
  for (HWND window : windows) {
    std::printf("window %s\n", orvan::test::Utf8Text(window).c_str());
    for (const auto& row : Rows(window)) std::printf("%s | %s | %s\n", row[0].c_str(), row[2].c_str(), row[3].c_str());
  }
  std::fflush(stdout);
  for (HWND window : windows) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (process) {
      WaitForSingleObject(process, 30000);
      CloseHandle(process);
    }
  }
  if (windows.empty()) std::fprintf(stderr, "desk_windows: no window of Markwell Desk within %lu ms\n", timeoutMs);
  return windows.empty() || atWork ? 1 : 0;
}
