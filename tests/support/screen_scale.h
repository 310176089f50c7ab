// Design pixels (at 96 dots per inch) scaled as a window scales them, for expected sizes and positions; and the
// screen's scale that the programs a test starts read.
#pragma once
#include <windows.h>

namespace orvan::test {

inline int AtDpi(int pixelsAt96, int dpi) { return MulDiv(pixelsAt96, dpi, 96); }

// At the screen's dots per inch, as the process sees them.
inline int ScaledToScreen(int pixelsAt96) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return AtDpi(pixelsAt96, dpi);
}

// The screen's dots per inch that Wine programs started from now on read; put back when the object goes.
class ScreenDpi {
public:
  explicit ScreenDpi(DWORD dpi) {
    for (Setting& s : settings_) {
      if (RegCreateKeyExA(s.root, s.path, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &s.key,
                          nullptr) != ERROR_SUCCESS)
        continue;
      DWORD size = sizeof s.old, type = 0;
      s.had = RegQueryValueExA(s.key, "LogPixels", nullptr, &type, reinterpret_cast<BYTE*>(&s.old), &size) ==
                  ERROR_SUCCESS &&
              type == REG_DWORD;
      RegSetValueExA(s.key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    }
  }
  ScreenDpi(const ScreenDpi&) = delete;
  ScreenDpi& operator=(const ScreenDpi&) = delete;
  ~ScreenDpi() {
    for (Setting& s : settings_) {
      if (!s.key) continue;
      if (s.had) RegSetValueExA(s.key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&s.old), sizeof s.old);
      else RegDeleteValueA(s.key, "LogPixels");
      RegCloseKey(s.key);
    }
  }

private:
  struct Setting {
    HKEY root;
    const char* path;
    HKEY key = nullptr;
    DWORD old = 0;
    bool had = false;
  };
  // Where Windows keeps the setting, and where Wine's font code reads it.
  Setting settings_[3] = {{HKEY_CURRENT_USER, "Control Panel\\Desktop"},
                          {HKEY_CURRENT_USER, "Software\\Wine\\Fonts"},
                          {HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"}};
};

}  // namespace orvan::test
