// Message boxes shown to the CorelDRAW user; the owner is a plain window handle (com/host_window.h
// finds the host's windows).
#pragma once
#include <windows.h>

#include <string>

namespace orvan::corel {

int ShowMessage(HWND owner, const std::wstring& text, const wchar_t* caption, UINT style);

// Shows text with the caption "Error", the error icon and an OK button.
void ShowError(HWND owner, const std::wstring& text);

}  // namespace orvan::corel
