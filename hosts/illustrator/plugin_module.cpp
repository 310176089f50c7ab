// LoadLibrary, the "PIPL" 16000 resource in US English, and the entry it names.
#include "plugin_module.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace orvan::aihost {

std::string PluginModule::load(const std::string& file) {
  unload();
  HMODULE module = LoadLibraryA(file.c_str());
  if (!module) return "cannot load " + file + " (error " + std::to_string(GetLastError()) + ")";
  module_ = module;
  HRSRC found = FindResourceExA(module, "PIPL", MAKEINTRESOURCEA(kPiPLResourceId),
                                MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  HGLOBAL data = found ? LoadResource(module, found) : nullptr;
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes) {
    unload();
    return file + " has no plug-in property list (PIPL 16000, US English)";
  }
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  const std::vector<std::uint8_t> list(first, first + SizeofResource(module, found));
  if (std::string why = ParsePipl(list, pipl_); !why.empty()) {
    unload();
    return file + ": " + why;
  }
  entry_ = reinterpret_cast<PluginMainProc>(reinterpret_cast<void*>(GetProcAddress(module, pipl_.entryPoint.c_str())));
  if (!entry_) {
    unload();
    return file + " does not export " + pipl_.entryPoint;
  }
  return {};
}

bool PluginModule::unloadKeepingItsRange() {
  if (!module_) return false;
  auto* base = static_cast<std::uint8_t*>(module_);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const SIZE_T size = nt->OptionalHeader.SizeOfImage;
  unload();
  void* kept = VirtualAlloc(base, size, MEM_RESERVE, PAGE_NOACCESS);
  if (!kept) {
    // Another thread's allocation (Wine's own, a dialog watcher's) may take part of the freed range before
    // this reservation: the image can then only come back at its old base while that base itself is free,
    // so the base's allocation unit is all that needs keeping.
    MEMORY_BASIC_INFORMATION at{};
    if (!VirtualQuery(base, &at, sizeof at)) return false;
    if (at.State != MEM_FREE) return at.Type != MEM_IMAGE;  // an image there: the library stayed loaded
    kept = VirtualAlloc(base, 1, MEM_RESERVE, PAGE_NOACCESS);
    if (!kept) return false;
  }
  reserved_.emplace_back(kept);
  return true;
}

void PluginModule::ReleaseRange::operator()(void* base) const { VirtualFree(base, 0, MEM_RELEASE); }

void PluginModule::unload() {
  if (module_) FreeLibrary(static_cast<HMODULE>(module_));
  module_ = nullptr;
  entry_ = nullptr;
}

}  // namespace orvan::aihost
