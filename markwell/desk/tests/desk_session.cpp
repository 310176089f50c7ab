// The window's own thread in the test's process.
#include "desk_session.h"

#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

#include <condition_variable>
#include <mutex>
#include <ostream>

#include "window_driver.h"

namespace orvan::markwell::desk::test {

void PrintTo(const Row& row, std::ostream* out) {
  *out << "{" << row.file << " | " << row.pages << " | " << row.state << " | " << row.result << "}";
}

DeskSession::DeskSession(DeskStart start) {
  std::mutex mutex;
  std::condition_variable made;
  bool ready = false;
  thread_ = std::thread([&, start = std::move(start)]() mutable {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    HWND handle = nullptr;
    {
      DeskWindow desk(std::move(start));
      try {
        desk.Create();
        desk.Show(SW_SHOWNORMAL);
        handle = desk.Handle();
      } catch (...) {
      }
      {
        std::lock_guard lock(mutex);
        window_ = handle;
        ready = true;
      }
      made.notify_all();
      if (handle) RunMessageLoop(handle);
    }
    CoUninitialize();
  });
  std::unique_lock lock(mutex);
  made.wait(lock, [&] { return ready; });
}

DeskSession::~DeskSession() {
  if (window_ && IsWindow(window_)) PostMessageW(window_, WM_CLOSE, 0, 0);
  thread_.join();
}

std::vector<Row> DeskSession::rows() const {
  std::vector<Row> rows;
  for (auto& texts : orvan::test::ListViewRows(control(kFileList), 4)) rows.push_back({texts[0], texts[1], texts[2], texts[3]});
  return rows;
}

std::string DeskSession::status() const { return orvan::test::Utf8Text(control(kStatus)); }

void DeskSession::press(int id) const { SendMessageW(control(id), BM_CLICK, 0, 0); }

void DeskSession::drop(const std::vector<std::filesystem::path>& files) const {
  std::wstring names;
  for (const auto& file : files) names += file.wstring() + L'\0';
  names += L'\0';
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::copy(names.begin(), names.end(), reinterpret_cast<wchar_t*>(header + 1));
  GlobalUnlock(memory);
  // The window takes the memory and frees it with DragFinish, as with Explorer's drops.
  SendMessageW(window_, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

bool DeskSession::waitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
  for (DWORD waited = 0;; waited += 50) {
    if (condition()) return true;
    if (waited >= timeoutMs) return false;
    Sleep(50);
  }
}

bool DeskSession::waitUntilIdle(DWORD timeoutMs) const {
  return waitFor(
      [&] { return IsWindowEnabled(control(kMark)) || SendMessageW(control(kFileList), LVM_GETITEMCOUNT, 0, 0) == 0; },
      timeoutMs);
}

}  // namespace orvan::markwell::desk::test
