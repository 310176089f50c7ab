// Design pixels (at 96 dots per inch) scaled as a window scales them, for expected sizes and positions.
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

}  // namespace orvan::test
