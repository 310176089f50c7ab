// Waits for a program's main window, prints its caption and asks the window to close: how the package checks
// see what the installed Benchmate shows in its title bar.
//   window_caption CLASS [TIMEOUT_MS]     exit code 1 when no such window appeared in time
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: window_caption CLASS [TIMEOUT_MS]\n");
    return 2;
  }
  const DWORD timeoutMs = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 60000;
  for (DWORD waited = 0; waited <= timeoutMs; waited += 100) {
    HWND window = FindWindowA(argv[1], nullptr);
    if (window && IsWindowVisible(window)) {
      // The caption is set while the window is created; a reply to WM_NULL means creation has finished.
      SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, nullptr);
      char caption[512] = "";
      GetWindowTextA(window, caption, sizeof caption);
      std::printf("%s\n", caption);
      PostMessageA(window, WM_CLOSE, 0, 0);
      return 0;
    }
    Sleep(100);
  }
  std::fprintf(stderr, "window_caption: no window of class %s within %lu ms\n", argv[1], timeoutMs);
  return 1;
}
