// The byte classes of PDF content streams and the end of inline image data: shared by the scans that read
// content without a PDF library.
#pragma once

#include <string_view>

namespace orvan::markwell {

inline bool IsWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

inline bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}

inline bool IsRegular(char c) { return !IsWhite(c) && !IsDelimiter(c); }

// Inline image data ends at the first EI with white space before it and white space, a delimiter or the end
// of the content after it; from: just after ID. Returns the offset after EI.
inline std::size_t AfterInlineImage(std::string_view s, std::size_t from) {
  for (std::size_t at = s.find("EI", from); at != std::string_view::npos; at = s.find("EI", at + 1)) {
    if (at > 0 && IsWhite(s[at - 1]) && (at + 2 == s.size() || !IsRegular(s[at + 2]))) return at + 2;
  }
  return s.size();
}

}  // namespace orvan::markwell
