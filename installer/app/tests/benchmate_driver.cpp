// Finding and operating Benchmate's windows from another process.
#include "benchmate_driver.h"

#include <stdexcept>

namespace benchmate_driver {

namespace {

struct Search {
  DWORD pid;
  const char* className;
  HWND found;
};

BOOL CALLBACK MatchTopLevel(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (pid == search->pid && lstrcmpA(name, search->className) == 0 && IsWindowVisible(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

Benchmate::Benchmate(const std::string& exePath) {
  std::string folder = exePath.substr(0, exePath.find_last_of('\\'));
  std::string command = "\"" + exePath + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessA(exePath.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &info_))
    throw std::runtime_error("Cannot start " + exePath + ", error " + std::to_string(GetLastError()));
}

Benchmate::~Benchmate() {
  if (!info_.hProcess) return;
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
    if (HWND form = WaitForWindow("TPluginForm", 0)) PostMessageA(form, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info_.hProcess, 10000) == WAIT_TIMEOUT) {
      TerminateProcess(info_.hProcess, 1);
      WaitForSingleObject(info_.hProcess, 10000);
    }
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

HWND Benchmate::WaitForWindow(const char* className, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    Search search{info_.dwProcessId, className, nullptr};
    EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    if (GetTickCount() - start >= timeoutMs || WaitForSingleObject(info_.hProcess, 0) != WAIT_TIMEOUT) return nullptr;
    Sleep(50);
  }
}

HWND Benchmate::Form(DWORD timeoutMs) {
  HWND form = WaitForWindow("TPluginForm", timeoutMs);
  // Creation may still run when the window shows; an answered message means it is done.
  if (form) SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, nullptr);
  return form;
}

DWORD Benchmate::WaitForExit(DWORD timeoutMs) {
  WaitForSingleObject(info_.hProcess, timeoutMs);
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

bool Benchmate::SendDpiChanged(HWND window, int dpi, const RECT& suggested) {
  void* remote = VirtualAllocEx(info_.hProcess, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!remote) return false;
  bool sent = WriteProcessMemory(info_.hProcess, remote, &suggested, sizeof suggested, nullptr) &&
              SendMessageTimeoutA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote),
                                  SMTO_NORMAL, 20000, nullptr);
  VirtualFreeEx(info_.hProcess, remote, 0, MEM_RELEASE);
  return sent;
}

std::string Text(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 10000, &length)) return "<no answer>";
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, 10000,
                      &copied);
  text.resize(copied);
  return text;
}

HWND Child(HWND parent, const std::string& caption, const char* className) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[64] = {};
    GetClassNameA(child, name, sizeof name);
    if (className && lstrcmpiA(name, className) != 0) continue;
    if (caption.empty() || Text(child) == caption) return child;
  }
  return nullptr;
}

HWND Page(HWND form, const std::string& caption) {
  HWND notebook = Child(form, "", "SysTabControl32");
  return notebook ? Child(notebook, caption, "TTabPage") : nullptr;
}

HWND Find(HWND form, const std::vector<std::string>& captions) {
  if (captions.empty()) return nullptr;
  HWND at = Page(form, captions.front());
  for (size_t i = 1; at && i < captions.size(); ++i) at = Child(at, captions[i]);
  return at;
}

std::string ShownPage(HWND form) {
  HWND notebook = Child(form, "", "SysTabControl32");
  std::string shown;
  for (HWND page = notebook ? GetWindow(notebook, GW_CHILD) : nullptr; page; page = GetWindow(page, GW_HWNDNEXT))
    if (IsWindowVisible(page)) {
      if (!shown.empty()) shown += "|";
      shown += Text(page);
    }
  return shown;
}

bool Press(HWND button, DWORD timeoutMs) {
  return button && SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, timeoutMs, nullptr) != 0;
}

HWND ReportMemoOf(HWND form) {
  HWND page = Page(form, "Installation Report");
  return page ? Child(page, "", "Edit") : nullptr;
}

std::string ReportText(HWND form) {
  HWND memo = ReportMemoOf(form);
  return memo ? Text(memo) : "<no memo>";
}

std::vector<std::string> Pages(HWND form) {
  std::vector<std::string> captions;
  HWND notebook = Child(form, "", "SysTabControl32");
  for (HWND page = notebook ? GetWindow(notebook, GW_CHILD) : nullptr; page; page = GetWindow(page, GW_HWNDNEXT))
    captions.push_back(Text(page));
  return captions;
}

namespace {

// Input is handled after the messages sent to the program, so an answered message alone does not show that
// it is done; the pause lets it take the input from its queue first.
void Settle(HWND form) {
  Sleep(150);
  SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_NORMAL, 20000, nullptr);
}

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

std::map<std::string, BoxState> CheckBoxes(HWND form) {
  std::map<std::string, BoxState> boxes;
  for (const char* pageCaption : {"Cutrix Plug-in", "Palette"}) {
    HWND page = Page(form, pageCaption);
    for (HWND group = page ? GetWindow(page, GW_CHILD) : nullptr; group; group = GetWindow(group, GW_HWNDNEXT)) {
      for (HWND box = GetWindow(group, GW_CHILD); box; box = GetWindow(box, GW_HWNDNEXT)) {
        LONG type = GetWindowLongA(box, GWL_STYLE) & BS_TYPEMASK;
        if (type != BS_AUTOCHECKBOX && type != BS_CHECKBOX) continue;
        DWORD_PTR state = 0;
        SendMessageTimeoutA(box, BM_GETCHECK, 0, 0, SMTO_NORMAL, 10000, &state);
        boxes[std::string(pageCaption) + "/" + Text(group) + "/" + Text(box)] = {state == BST_CHECKED,
                                                                                 IsWindowEnabled(box) != FALSE};
      }
    }
  }
  return boxes;
}

}  // namespace benchmate_driver
