// Keys, clicks and reading the windows of another process.
#include "window_driver.h"

#include <commctrl.h>

#include <fstream>

namespace orvan::test {

namespace {

// Memory in the window's process, for the messages that carry a pointer; freed when it goes.
class RemoteMemory {
public:
  RemoteMemory(HWND window, SIZE_T size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_) at_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  }
  ~RemoteMemory() {
    if (at_) VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;
  explicit operator bool() const { return at_ != nullptr; }
  char* at() const { return static_cast<char*>(at_); }
  bool write(SIZE_T offset, const void* data, SIZE_T size) const {
    return WriteProcessMemory(process_, at() + offset, data, size, nullptr);
  }
  bool read(SIZE_T offset, void* data, SIZE_T size) const {
    return ReadProcessMemory(process_, at() + offset, data, size, nullptr);
  }

private:
  HANDLE process_ = nullptr;
  void* at_ = nullptr;
};

std::string Utf8(const wchar_t* text, int length) {
  if (length <= 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

}  // namespace

// An answered message alone does not show that the input is done; the pause lets the program take the input
// from its queue first.
void Settle(HWND form) {
  Sleep(150);
  SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_NORMAL, 20000, nullptr);
}

namespace {

INPUT KeyInput(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

bool BringToFront(HWND form) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    SetForegroundWindow(form);
    Settle(form);
    if (GetForegroundWindow() == form) return true;
  }
  return false;
}

HWND Focus(HWND form) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info) ? info.hwndFocus : nullptr;
}

void Click(HWND window, POINT at) {
  ClientToScreen(window, &at);
  SetCursorPos(at.x, at.y);
  INPUT inputs[2]{};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
  Settle(GetAncestor(window, GA_ROOT));
}

bool ClickToFocus(HWND window, POINT at) {
  // On a loaded machine the click may be taken from the queue well after the pause of Settle, or be lost when
  // the form was not in the foreground yet: wait for the focus, and click once more if it does not come.
  HWND form = GetAncestor(window, GA_ROOT);
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!BringToFront(form)) continue;
    Click(window, at);
    for (int wait = 0; wait < 40; ++wait) {
      if (Focus(form) == window) return true;
      Settle(form);
    }
  }
  return false;
}

void Type(HWND form, const std::vector<Key>& keys) {
  for (const Key& key : keys) {
    std::vector<INPUT> inputs;
    if (key.modifier) inputs.push_back(KeyInput(key.modifier, false));
    inputs.push_back(KeyInput(key.vk, false));
    inputs.push_back(KeyInput(key.vk, true));
    if (key.modifier) inputs.push_back(KeyInput(key.modifier, true));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Settle(form);
  }
  Sleep(300);
  Settle(form);
}

std::string Utf8Text(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 10000, &length)) return "<no answer>";
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, 10000,
                      &copied);
  return Utf8(text.data(), static_cast<int>(copied));
}

std::vector<std::vector<std::string>> ListViewRows(HWND list, int columns) {
  constexpr int kLength = 2048;
  std::vector<std::vector<std::string>> rows;
  DWORD_PTR count = 0;
  if (!SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 10000, &count)) return rows;
  RemoteMemory memory(list, sizeof(LVITEMW) + kLength * sizeof(wchar_t));
  if (!memory) return rows;
  for (int row = 0; row < static_cast<int>(count); ++row) {
    std::vector<std::string> texts;
    for (int column = 0; column < columns; ++column) {
      LVITEMW item{};
      item.iSubItem = column;
      item.pszText = reinterpret_cast<wchar_t*>(memory.at() + sizeof(LVITEMW));
      item.cchTextMax = kLength;
      DWORD_PTR copied = 0;
      wchar_t text[kLength] = {};
      if (!memory.write(0, &item, sizeof item) ||
          !SendMessageTimeoutW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(memory.at()), SMTO_NORMAL,
                               10000, &copied) ||
          !memory.read(sizeof(LVITEMW), text, copied * sizeof(wchar_t)))
        copied = 0;
      texts.push_back(Utf8(text, static_cast<int>(copied)));
    }
    rows.push_back(std::move(texts));
  }
  return rows;
}

bool SendDpiChanged(HWND window, int dpi, const RECT& suggested) {
  RemoteMemory memory(window, sizeof suggested);
  return memory && memory.write(0, &suggested, sizeof suggested) &&
         SendMessageTimeoutA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(memory.at()),
                             SMTO_NORMAL, 20000, nullptr);
}

bool SaveWindowPicture(HWND window, const std::string& bmpFile) {
  RECT r{};
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP picture = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, picture);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  BITMAPFILEHEADER fileHeader{};
  fileHeader.bfType = 0x4D42;
  fileHeader.bfOffBits = sizeof fileHeader + sizeof header;
  fileHeader.bfSize = fileHeader.bfOffBits + rowBytes * height;
  std::ofstream out(bmpFile, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&fileHeader), sizeof fileHeader);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(static_cast<const char*>(bits), static_cast<std::streamsize>(rowBytes) * height);
  SelectObject(memory, old);
  DeleteObject(picture);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return static_cast<bool>(out);
}

}  // namespace orvan::test
