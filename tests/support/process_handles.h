// The process and thread handles of a program a test started, closed on every way out.
#pragma once
#include <windows.h>

namespace orvan::test {

struct ProcessHandles {
  PROCESS_INFORMATION info{};
  ProcessHandles() = default;
  ProcessHandles(const ProcessHandles&) = delete;
  ProcessHandles& operator=(const ProcessHandles&) = delete;
  ~ProcessHandles() {
    if (info.hThread) CloseHandle(info.hThread);
    if (info.hProcess) CloseHandle(info.hProcess);
  }
};

}  // namespace orvan::test
