// Working a program's windows as a person does, from a test: real keys and clicks through the message loop, and
// reading and telling windows of another process (or another thread) what they hold, with the program's own
// memory where a message carries a pointer.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace orvan::test {

// Input is handled after the messages sent to the program: waits until it has taken its queue.
void Settle(HWND form);
// Keys go to the foreground window, so the form is brought there first; false when it does not get there.
bool BringToFront(HWND form);
// The window of the program's thread that has the keyboard focus.
HWND Focus(HWND form);
// A left click at a point of a window (in its client coordinates).
void Click(HWND window, POINT at);
// Clicks at a point of a window until that window has the keyboard focus; false when it never gets it.
bool ClickToFocus(HWND window, POINT at);
struct Key {
  WORD vk;
  WORD modifier = 0;  // VK_SHIFT, VK_CONTROL or VK_MENU held down while the key is pressed
};
// Presses and releases each key in turn and gives the program time to handle it.
void Type(HWND form, const std::vector<Key>& keys);

// The text of a window, UTF-8, whichever process or thread it belongs to ("<no answer>" when it does not answer).
std::string Utf8Text(HWND window);
// The texts of a report list view's rows, column by column, UTF-8.
std::vector<std::vector<std::string>> ListViewRows(HWND list, int columns);
// Tells a window that it moved to a monitor of another scale, as Windows does, with the rectangle Windows
// suggests.
bool SendDpiChanged(HWND window, int dpi, const RECT& suggested);

// Copies the screen area of a window, as Windows shows it, into a 24-bit bitmap file; false when it cannot be
// written. (Without a window manager, Wine leaves an owned window that overlaps its owner black on the X display,
// although Windows itself shows it whole: a picture of the window's own area is what a person sees.)
bool SaveWindowPicture(HWND window, const std::string& bmpFile);

}  // namespace orvan::test
