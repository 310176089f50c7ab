// The content tokenizer.
#include "content_tokens.h"

#include <algorithm>

namespace orvan::markwell {
namespace {

bool IsWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}

bool IsRegular(char c) { return !IsWhite(c) && !IsDelimiter(c); }

// Inline image data ends at the first EI with white space before it and white space, a delimiter or the end
// of the content after it; from: just after ID. Returns the offset after EI.
std::size_t AfterInlineImage(std::string_view s, std::size_t from) {
  for (std::size_t at = s.find("EI", from); at != std::string_view::npos; at = s.find("EI", at + 1)) {
    if (at > 0 && IsWhite(s[at - 1]) && (at + 2 == s.size() || !IsRegular(s[at + 2]))) return at + 2;
  }
  return s.size();
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

}  // namespace

// Written by hand: content holds a number for nearly every other token, and strtod's locale handling and
// generality cost more than the rest of reading a page.
double Token::number() const {
  double value = 0, scale = 0;
  bool negative = false, any = false;
  for (char c : text) {
    if (c == '-' && !any && scale == 0) {
      negative = !negative;
    } else if (c == '+' && !any && scale == 0) {
    } else if (c == '.' && scale == 0) {
      scale = 1;
    } else if (c >= '0' && c <= '9') {
      any = true;
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        scale *= 0.1;
        value += (c - '0') * scale;
      }
    } else {
      break;
    }
  }
  return negative ? -value : value;
}

bool ContentTokens::next(Token& token) {
  const std::size_t n = s_.size();
  for (;;) {
    while (i_ < n && IsWhite(s_[i_])) ++i_;
    if (i_ == n) return false;
    if (s_[i_] != '%') break;
    while (i_ < n && s_[i_] != '\n' && s_[i_] != '\r') ++i_;
  }
  const std::size_t start = i_;
  const char c = s_[i_];
  auto finish = [&](Token::Kind kind, std::size_t from, std::size_t to) {
    token.kind = kind;
    token.text = s_.substr(from, to - from);
    return true;
  };
  switch (c) {
    case '(': {
      int open = 0;
      for (; i_ < n; ++i_) {
        if (s_[i_] == '\\') {
          ++i_;
        } else if (s_[i_] == '(') {
          ++open;
        } else if (s_[i_] == ')' && --open == 0) {
          ++i_;
          break;
        }
      }
      i_ = std::min(i_, n);
      return finish(Token::Kind::String, start, i_);
    }
    case '<':
      if (i_ + 1 < n && s_[i_ + 1] == '<') {
        i_ += 2;
        return finish(Token::Kind::DictOpen, start, i_);
      } else {
        const std::size_t end = s_.find('>', i_);
        i_ = end == std::string_view::npos ? n : end + 1;
        return finish(Token::Kind::String, start, i_);
      }
    case '>':
      i_ += i_ + 1 < n && s_[i_ + 1] == '>' ? 2 : 1;
      return finish(Token::Kind::DictClose, start, i_);
    case '[': ++i_; return finish(Token::Kind::ArrayOpen, start, i_);
    case ']': ++i_; return finish(Token::Kind::ArrayClose, start, i_);
    case '/':
      ++i_;
      while (i_ < n && IsRegular(s_[i_])) ++i_;
      return finish(Token::Kind::Name, start + 1, i_);
    case '{':
    case '}':
    case ')':
      ++i_;
      return finish(Token::Kind::Keyword, start, i_);
    default: break;
  }
  while (i_ < n && IsRegular(s_[i_])) ++i_;
  const std::string_view word = s_.substr(start, i_ - start);
  if (StartsNumber(c)) return finish(Token::Kind::Number, start, i_);
  if (word == "true" || word == "false" || word == "null") return finish(Token::Kind::Keyword, start, i_);
  if (word != "BI") return finish(Token::Kind::Operator, start, i_);
  // The image's dictionary runs to ID; its data, which may hold any bytes, to the EI after it.
  Token inner;
  while (next(inner)) {
    if (inner.kind == Token::Kind::Operator && inner.text == "ID") {
      i_ = AfterInlineImage(s_, i_);
      break;
    }
  }
  return finish(Token::Kind::InlineImage, start, i_);
}

void DecodeString(std::string_view t, std::string& bytes) {
  bytes.clear();
  if (t.empty()) return;
  if (t.front() == '<') {
    int high = -1;
    for (char c : t.substr(1)) {
      const int v = HexValue(c);
      if (v < 0) continue;
      if (high < 0) {
        high = v;
      } else {
        bytes += static_cast<char>(high * 16 + v);
        high = -1;
      }
    }
    if (high >= 0) bytes += static_cast<char>(high * 16);
    return;
  }
  // Without the outer parentheses; an unterminated string ends with the content.
  std::string_view s = t.substr(1);
  if (!s.empty() && s.back() == ')') s.remove_suffix(1);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      bytes += s[i];
      continue;
    }
    const char e = s[++i];
    switch (e) {
      case 'n': bytes += '\n'; break;
      case 'r': bytes += '\r'; break;
      case 't': bytes += '\t'; break;
      case 'b': bytes += '\b'; break;
      case 'f': bytes += '\f'; break;
      case '\r':
        if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        break;
      case '\n': break;
      default:
        if (e >= '0' && e <= '7') {
          int value = e - '0';
          for (int k = 0; k < 2 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7'; ++k)
            value = value * 8 + (s[++i] - '0');
          bytes += static_cast<char>(value & 0xff);
        } else {
          bytes += e;
        }
    }
  }
}

std::string DecodeName(std::string_view raw) {
  std::string name;
  name.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '#' && i + 2 < raw.size() && HexValue(raw[i + 1]) >= 0 && HexValue(raw[i + 2]) >= 0) {
      name += static_cast<char>(HexValue(raw[i + 1]) * 16 + HexValue(raw[i + 2]));
      i += 2;
    } else {
      name += raw[i];
    }
  }
  return name;
}

}  // namespace orvan::markwell
