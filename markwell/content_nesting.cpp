// A byte scan instead of a full tokenizer: only the q and Q operators matter here, and building a token
// object for every number of a large page's content was most of the time spent marking it.
#include "content_nesting.h"

#include <algorithm>

namespace orvan::markwell {
namespace {

bool IsWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}

bool IsRegular(char c) { return !IsWhite(c) && !IsDelimiter(c); }

// Inline image data ends at the first EI with white space before it and white space, a delimiter or the
// end of the content after it; from: just after ID.
std::size_t AfterInlineImage(std::string_view s, std::size_t from) {
  for (std::size_t at = s.find("EI", from); at != std::string_view::npos; at = s.find("EI", at + 1)) {
    if (at > 0 && IsWhite(s[at - 1]) && (at + 2 == s.size() || !IsRegular(s[at + 2]))) return at + 2;
  }
  return s.size();
}

}  // namespace

Nesting ScanNesting(std::string_view s) {
  Nesting nesting;
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const char c = s[i];
    if (IsWhite(c)) {
      ++i;
    } else if (c == '%') {
      while (i < n && s[i] != '\n' && s[i] != '\r') ++i;
    } else if (c == '(') {
      int open = 0;
      for (; i < n; ++i) {
        if (s[i] == '\\') {
          ++i;
        } else if (s[i] == '(') {
          ++open;
        } else if (s[i] == ')' && --open == 0) {
          ++i;
          break;
        }
      }
    } else if (c == '<') {
      if (i + 1 < n && s[i + 1] == '<') {
        i += 2;
      } else {
        const std::size_t end = s.find('>', i);
        i = end == std::string_view::npos ? n : end + 1;
      }
    } else if (c == '/') {
      ++i;
      while (i < n && IsRegular(s[i])) ++i;
    } else if (IsDelimiter(c)) {
      ++i;
    } else {
      const std::size_t start = i;
      while (i < n && IsRegular(s[i])) ++i;
      const std::string_view word = s.substr(start, i - start);
      if (word == "q") {
        ++nesting.depth;
      } else if (word == "Q") {
        --nesting.depth;
        nesting.lowest = std::min(nesting.lowest, nesting.depth);
      } else if (word == "ID") {
        i = AfterInlineImage(s, i);
      }
    }
  }
  return nesting;
}

}  // namespace orvan::markwell
