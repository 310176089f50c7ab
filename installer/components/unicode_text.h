// UTF-8 text to and from Windows' UTF-16, for the Unicode windows of the window layer: their texts travel through
// the program as UTF-8, as file names do.
#pragma once

#include <string>

namespace orvan::ui {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& text);
std::string Utf8(const wchar_t* text, int length);

}  // namespace orvan::ui
