// Common dialogs, drops and the shell's open.
#include "shell_actions.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <stdexcept>

#include "unicode_text.h"
#include "utf8_path.h"

namespace fs = std::filesystem;

namespace orvan::markwell::desk {
namespace {

using orvan::ui::Utf8;
using orvan::ui::Wide;

// Room for a thousand or so long names at once; more is refused with advice rather than cut short.
constexpr DWORD kChosenNamesSize = 65536;

std::string SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message(text ? text : L"", length);
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
    message.pop_back();
  return message.empty() ? "error " + std::to_string(code) : Utf8(message);
}

template <class Interface>
struct ComPtr {
  Interface* p = nullptr;
  ~ComPtr() {
    if (p) p->Release();
  }
  Interface* operator->() const { return p; }
};

}  // namespace

std::vector<fs::path> ChoosePdfFiles(HWND owner, const std::string& startFolder) {
  std::wstring names(kChosenNamesSize, L'\0');
  const std::wstring folder = Wide(startFolder);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = L"PDF files (*.pdf)\0*.pdf\0All files (*.*)\0*.*\0";
  dialog.lpstrFile = names.data();
  dialog.nMaxFile = kChosenNamesSize;
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = L"Add PDF files";
  dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                 OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&dialog)) {
    const DWORD error = CommDlgExtendedError();
    if (error == 0) return {};
    if (error == FNERR_BUFFERTOOSMALL)
      throw std::runtime_error("Too many files were chosen at once; add them in smaller groups, or drop their folder onto the window");
    throw std::runtime_error("The open dialog failed (error " + std::to_string(error) + ")");
  }
  // One file: its full name. Several: the folder, then each name, each ended by a zero, the list by two.
  std::vector<fs::path> chosen;
  const wchar_t* at = names.c_str();
  const fs::path first(at);
  at += wcslen(at) + 1;
  if (!*at) return {first};
  for (; *at; at += wcslen(at) + 1) chosen.push_back(first / at);
  return chosen;
}

std::optional<fs::path> ChooseFolder(HWND owner, const std::string& startFolder) {
  ComPtr<IFileOpenDialog> dialog;
  HRESULT result = CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                    reinterpret_cast<void**>(&dialog.p));
  if (FAILED(result)) throw std::runtime_error("The folder dialog cannot be shown (" + SystemMessage(result) + ")");
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
  dialog->SetTitle(L"Folder for the marked files");
  if (!startFolder.empty()) {
    ComPtr<IShellItem> start;
    if (SUCCEEDED(SHCreateItemFromParsingName(Wide(startFolder).c_str(), nullptr, IID_IShellItem,
                                              reinterpret_cast<void**>(&start.p))))
      dialog->SetFolder(start.p);
  }
  result = dialog->Show(owner);
  if (result == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return std::nullopt;
  if (FAILED(result)) throw std::runtime_error("The folder dialog failed (" + SystemMessage(result) + ")");
  ComPtr<IShellItem> item;
  wchar_t* name = nullptr;
  if (FAILED(dialog->GetResult(&item.p)) || FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &name)))
    throw std::runtime_error("The folder chosen has no name in the file system");
  fs::path folder(name);
  CoTaskMemFree(name);
  return folder;
}

std::vector<fs::path> DroppedFiles(HDROP drop) {
  std::vector<fs::path> files;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring name(length + 1, L'\0');
    DragQueryFileW(drop, i, name.data(), length + 1);
    name.resize(length);
    if (!name.empty()) files.emplace_back(name);
  }
  DragFinish(drop);
  return files;
}

namespace {

Status Execute(HWND owner, const std::wstring& file, const std::wstring& parameters, const fs::path& named) {
  SHELLEXECUTEINFOW open{};
  open.cbSize = sizeof open;
  // Our own box tells what went wrong, with the file's name; NOASYNC: the call is done before it returns.
  open.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  open.hwnd = owner;
  open.lpFile = file.c_str();
  open.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  open.nShow = SW_SHOWNORMAL;
  if (ShellExecuteExW(&open)) return std::nullopt;
  return Error{"Windows could not open " + Utf8Text(named) + ": " + SystemMessage(GetLastError())};
}

}  // namespace

Status OpenWithShell(HWND owner, const fs::path& file) { return Execute(owner, file.wstring(), L"", file); }

Status ShowInExplorer(HWND owner, const fs::path& folder, const std::optional<fs::path>& file) {
  return Execute(owner, L"explorer.exe",
                 file ? L"/select,\"" + file->wstring() + L"\"" : L"\"" + folder.wstring() + L"\"", folder);
}

}  // namespace orvan::markwell::desk
