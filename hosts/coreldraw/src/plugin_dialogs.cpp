// Records each message box and save dialog a plug-in asks for, as it asked for it, in the host's
// record; the scripted user still sees and answers the real dialog.
#include "plugin_dialogs.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>

#include "automation_object.h"
#include "model.h"

namespace orvan::corelsim {

namespace {

std::string OwnerName(HWND owner) {
  const Host& host = TheHost();
  if (!owner) return "none";
  if (owner == host.mainWindow) return "main";
  if (owner == host.documentWindow) return "active";
  char text[32];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(owner)));
  return text;
}

std::string FromWide(LPCWSTR text) { return text ? Narrow(std::wstring(text)) : std::string(); }

std::string FromAnsi(LPCSTR text) {
  if (!text || !*text) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring wide(size_t(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  wide.resize(wide.size() - 1);
  return Narrow(wide);
}

void Record(DialogCall call) {
  Host& host = TheHost();
  host.callOrder.push_back("dialog " + call.kind + " " + call.caption);
  host.dialogCalls.push_back(std::move(call));
}

DialogCall Message(HWND owner, std::string text, std::string caption, UINT style) {
  DialogCall call;
  call.kind = "message";
  call.owner = OwnerName(owner);
  call.text = std::move(text);
  call.caption = std::move(caption);
  call.style = style;
  return call;
}

int WINAPI RecordMessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style) {
  Record(Message(owner, FromWide(text), FromWide(caption), style));
  return MessageBoxW(owner, text, caption, style);
}

int WINAPI RecordMessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  Record(Message(owner, FromAnsi(text), FromAnsi(caption), style));
  return MessageBoxA(owner, text, caption, style);
}

// The filter is pairs of zero-terminated texts, ended by an empty one.
template <class Char, class Convert>
std::vector<std::string> FilterList(const Char* filter, Convert convert) {
  std::vector<std::string> out;
  for (const Char* at = filter; at && *at; at += std::char_traits<Char>::length(at) + 1) out.push_back(convert(at));
  return out;
}

template <class Dialog, class Convert>
DialogCall Save(const Dialog* dialog, Convert convert) {
  DialogCall call;
  call.kind = "save";
  if (!dialog) return call;
  call.owner = OwnerName(dialog->hwndOwner);
  call.caption = convert(dialog->lpstrTitle);
  call.style = dialog->Flags;
  call.filter = FilterList(dialog->lpstrFilter, convert);
  call.filterIndex = dialog->nFilterIndex;
  call.maxFile = dialog->nMaxFile;
  call.defaultExtension = convert(dialog->lpstrDefExt);
  call.initialFile = convert(dialog->lpstrFile);
  return call;
}

BOOL WINAPI RecordGetSaveFileNameA(OPENFILENAMEA* dialog) {
  Record(Save(dialog, FromAnsi));
  return GetSaveFileNameA(dialog);
}

BOOL WINAPI RecordGetSaveFileNameW(OPENFILENAMEW* dialog) {
  Record(Save(dialog, FromWide));
  return GetSaveFileNameW(dialog);
}

void PointImport(HMODULE module, const char* library, const char* function, void* recorder) {
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!imports.VirtualAddress) return;
  for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
       ++entry) {
    if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), library) != 0) continue;
    const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(
        base + (entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk));
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
      DWORD previous = 0;
      if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &previous)) continue;
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(recorder);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, previous, &previous);
    }
  }
}

}  // namespace

void WatchPluginDialogs(HMODULE plugin) {
  PointImport(plugin, "user32.dll", "MessageBoxW", reinterpret_cast<void*>(&RecordMessageBoxW));
  PointImport(plugin, "user32.dll", "MessageBoxA", reinterpret_cast<void*>(&RecordMessageBoxA));
  PointImport(plugin, "comdlg32.dll", "GetSaveFileNameA", reinterpret_cast<void*>(&RecordGetSaveFileNameA));
  PointImport(plugin, "comdlg32.dll", "GetSaveFileNameW", reinterpret_cast<void*>(&RecordGetSaveFileNameW));
}

}  // namespace orvan::corelsim
