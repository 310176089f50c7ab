// GetBinaryTypeA and IsWow64Process behind the installer's program-type seam.
#include "platform/program_type.h"

#include <windows.h>

namespace orvan::installer::programs {

bool programType(const std::string& path, unsigned long& type) {
  DWORD answer = 0;
  if (!GetBinaryTypeA(path.c_str(), &answer)) return false;
  type = answer;
  return true;
}

bool isWow64Process() {
  // Looked up at run time: systems without 64-bit support may lack the function.
  using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
  HMODULE kernel = GetModuleHandleA("kernel32");
  auto isWow64 =
      kernel ? reinterpret_cast<IsWow64ProcessFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")))
             : nullptr;
  if (!isWow64) return false;
  BOOL wow64 = FALSE;
  return isWow64(GetCurrentProcess(), &wow64) && wow64;
}

}  // namespace orvan::installer::programs
