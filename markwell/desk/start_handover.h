// One window for a burst of starts: Explorer starts the program once for each file of a right-click selection.
// The first start opens its window and collects for a moment; each later one hands its files to that window
// (WM_COPYDATA) and ends. A named mutex orders the starts, so that two of them never both open a window for
// one burst.
#pragma once
#include <windows.h>

#include <optional>

#include "handover.h"

namespace orvan::markwell::desk {

// The tag of a handover's WM_COPYDATA.
inline constexpr ULONG_PTR kHandoverTag = 0x4F4D4B44;  // "OMKD"
// How long a collecting window waits for the next start of the burst.
inline constexpr UINT kCollectMs = 1500;

// Held while a start looks for a collecting window and, finding none, opens its own.
class StartLock {
public:
  StartLock();
  ~StartLock();
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;
  // Lets the next start look, once this start's window can be found.
  void Release();

private:
  HANDLE mutex_ = nullptr;
  bool held_ = false;
};

// True when a window of the class took the files; false when none is collecting.
bool HandOver(const wchar_t* windowClass, const Handover& handover);

// What a collecting window makes of a WM_COPYDATA: the handover, or nothing when it is none.
std::optional<Handover> ReceivedHandover(const COPYDATASTRUCT& data);

}  // namespace orvan::markwell::desk
