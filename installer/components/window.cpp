// Window class registration, creation and the routing window procedure.
#include "window.h"

#include <commctrl.h>

#include <set>
#include <stdexcept>

#include "error_box.h"
#include "unicode_text.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace orvan::ui {

HINSTANCE ThisModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

namespace {
// The classes registered as Unicode; windows are created in their class's character set.
std::set<std::string>& UnicodeClasses() {
  static std::set<std::string> names;
  return names;
}
}  // namespace

Window::~Window() {
  if (hwnd_) {
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

namespace {
// The class's description in either character set.
template <class WindowClass>
WindowClass ClassOf(const WindowClassArgs& args, WNDPROC procedure) {
  WindowClass wc{};
  wc.cbSize = sizeof wc;
  wc.style = args.style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = ThisModule();
  wc.hIcon = args.icon;
  wc.hIconSm = args.smallIcon;
  wc.hCursor = args.cursor;
  wc.hbrBackground = args.background;
  return wc;
}
}  // namespace

void Window::RegisterWindowClass(const WindowClassArgs& args) {
  bool registered;
  if (args.unicode) {
    const std::wstring name = Wide(args.name);
    auto wc = ClassOf<WNDCLASSEXW>(args, &Window::Route);
    wc.lpszClassName = name.c_str();
    registered = RegisterClassExW(&wc) != 0;
  } else {
    auto wc = ClassOf<WNDCLASSEXA>(args, &Window::Route);
    wc.lpszClassName = args.name;
    registered = RegisterClassExA(&wc) != 0;
  }
  if (!registered && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw std::runtime_error(std::string("Cannot register the window class ") + args.name);
  if (args.unicode) UnicodeClasses().insert(args.name);
}

void Window::CreateHandle(const WindowArgs& args) {
  HMENU menu = args.parent && (args.style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id))
                                                      : nullptr;
  HWND made = UnicodeClasses().count(args.className)
                  ? CreateWindowExW(args.exStyle, Wide(args.className).c_str(), Wide(args.caption).c_str(), args.style,
                                    args.x, args.y, args.width, args.height, args.parent, menu, ThisModule(), this)
                  : CreateWindowExA(args.exStyle, args.className, args.caption.c_str(), args.style, args.x, args.y,
                                    args.width, args.height, args.parent, menu, ThisModule(), this);
  if (!made) throw std::runtime_error(std::string("Cannot create the window ") + args.className);
}

LRESULT Window::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A multi-line edit posts WM_CLOSE to its parent when Esc is pressed in it; for a container inside a form
  // (a notebook page, a panel) the default processing would destroy the container and every control in it.
  if (message == WM_CLOSE && (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_CHILD)) return 0;
  return DefaultProcessing(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  if (!self) return DefaultProcessing(hwnd, message, wParam, lParam);
  try {
    LRESULT result = self->WndProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      self->hwnd_ = nullptr;
      self->HandleDestroyed();
    }
    return result;
  } catch (...) {
    // The handler stopped where it failed; the user sees why and the program goes on.
    ShowErrorBox(GetAncestor(hwnd, GA_ROOT), CurrentErrorText());
    if (message == WM_NCCREATE) return FALSE;
    if (message == WM_CREATE) return -1;
    return 0;
  }
}

bool ForwardsToForm(UINT message) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      return true;
    default:
      return false;
  }
}

LRESULT ForwardToForm(HWND container, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND form = GetAncestor(container, GA_ROOT);
  if (!form || form == container) return DefaultProcessing(container, message, wParam, lParam);
  return SendMessageA(form, message, wParam, lParam);
}

namespace {
LRESULT CALLBACK ForwardingSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR) noexcept {
  if (ForwardsToForm(message)) return ForwardToForm(hwnd, message, wParam, lParam);
  if (message == WM_CLOSE) return 0;  // as for the window layer's own containers: never closed by a child
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &ForwardingSubclass, 1);
  return DefSubclassProc(hwnd, message, wParam, lParam);
}
}  // namespace

void ForwardChildNotifications(HWND control) { SetWindowSubclass(control, &ForwardingSubclass, 1, 0); }

LRESULT DefaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return IsWindowUnicode(window) ? DefWindowProcW(window, message, wParam, lParam)
                                 : DefWindowProcA(window, message, wParam, lParam);
}

std::string WindowText(HWND window) {
  if (IsWindowUnicode(window)) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return Utf8(text.data(), copied);
  }
  int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int copied = GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

void SetText(HWND window, const std::string& text) {
  if (IsWindowUnicode(window)) {
    SetWindowTextW(window, Wide(text).c_str());
  } else {
    SetWindowTextA(window, text.c_str());
  }
}

int SystemDpi() {
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    int value = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return value > 0 ? value : 96;
  }();
  return dpi;
}

int WindowDpi(HWND window) {
  // Looked up at run time: the installer also runs on Windows versions without it.
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32"), "GetDpiForWindow")));
  UINT dpi = getDpiForWindow && window ? getDpiForWindow(window) : 0;
  return dpi > 0 ? static_cast<int>(dpi) : SystemDpi();
}

int Scaled(int pixelsAt96, int dpi) { return MulDiv(pixelsAt96, dpi, 96); }

void TakeSuggestedRect(HWND window, LPARAM dpiChangedLParam) {
  const RECT& suggested = *reinterpret_cast<const RECT*>(dpiChangedLParam);
  SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace orvan::ui
