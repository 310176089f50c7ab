// The start lock and the handover between processes.
#include "start_handover.h"

#include <string>
#include <vector>

namespace orvan::markwell::desk {
namespace {

constexpr const wchar_t* kStartMutex = L"Local\\OrvanMarkwellDeskStart";
// A start that waits longer than this for the one before it opens a window of its own: a second window is
// better than none.
constexpr DWORD kLockWaitMs = 20000;

struct Search {
  const wchar_t* windowClass;
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (lstrcmpW(name, search->windowClass) == 0) search->found.push_back(window);
  return TRUE;
}

}  // namespace

StartLock::StartLock() : mutex_(CreateMutexW(nullptr, FALSE, kStartMutex)) {
  if (!mutex_) return;
  const DWORD waited = WaitForSingleObject(mutex_, kLockWaitMs);
  // An abandoned mutex (a start that crashed while it held it) is ours now all the same.
  held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

StartLock::~StartLock() {
  Release();
  if (mutex_) CloseHandle(mutex_);
}

void StartLock::Release() {
  if (held_) ReleaseMutex(mutex_);
  held_ = false;
}

bool HandOver(const wchar_t* windowClass, const Handover& handover) {
  Search search{windowClass, {}};
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  const std::string bytes = EncodeHandover(handover);
  COPYDATASTRUCT data{kHandoverTag, static_cast<DWORD>(bytes.size()), const_cast<char*>(bytes.data())};
  for (HWND window : search.found) {
    DWORD_PTR taken = FALSE;
    if (SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                            10000, &taken) &&
        taken == TRUE)
      return true;
  }
  return false;
}

std::optional<Handover> ReceivedHandover(const COPYDATASTRUCT& data) {
  if (data.dwData != kHandoverTag || !data.lpData) return std::nullopt;
  return DecodeHandover(std::string_view(static_cast<const char*>(data.lpData), data.cbData));
}

}  // namespace orvan::markwell::desk
