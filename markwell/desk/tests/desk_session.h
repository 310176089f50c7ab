// Markwell's window on a thread of the test's own process, run as the program runs it: the test works it from
// its own thread as a person would, the scripted user answers its dialogs, and a drop's memory is the test's own.
#pragma once
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "desk_layout.h"
#include "desk_window.h"

namespace orvan::markwell::desk::test {

struct Row {
  std::string file, pages, state, result;
  bool operator==(const Row&) const = default;
};
void PrintTo(const Row& row, std::ostream* out);

class DeskSession {
public:
  explicit DeskSession(DeskStart start = {});
  // Closes the window as a person does (after a run stops) and waits for its thread.
  ~DeskSession();
  DeskSession(const DeskSession&) = delete;
  DeskSession& operator=(const DeskSession&) = delete;

  HWND window() const { return window_; }
  HWND control(int id) const { return GetDlgItem(window_, id); }
  std::vector<Row> rows() const;
  std::string status() const;
  // Presses a button as a click does and returns when the window has handled it.
  void press(int id) const;
  // A drop from Explorer: a WM_DROPFILES whose HDROP this test made.
  void drop(const std::vector<std::filesystem::path>& files) const;
  // True once the condition holds, looked at every 50 ms.
  static bool waitFor(const std::function<bool()>& condition, DWORD timeoutMs);
  // Waits until no run goes on (Mark can be pressed again).
  bool waitUntilIdle(DWORD timeoutMs = 120000) const;

private:
  std::thread thread_;
  HWND window_ = nullptr;
};

}  // namespace orvan::markwell::desk::test
