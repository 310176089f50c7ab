// The tokens of a PDF content stream, read straight from its decoded bytes without building objects: numbers
// are parsed only when asked for, strings and names are views into the content. No PDF library here.
#pragma once

#include <string>
#include <string_view>

namespace orvan::markwell {

struct Token {
  enum class Kind : unsigned char {
    Number,
    Name,         // text: after the slash, #xx escapes undecoded
    String,       // text: with its delimiters, (...) or <...>
    ArrayOpen,
    ArrayClose,
    DictOpen,
    DictClose,
    Keyword,      // true, false, null and braces: operands that are none of the above
    Operator,
    InlineImage,  // BI ... ID data EI as one token
  };
  Kind kind = Kind::Operator;
  std::string_view text;
  double number() const;  // Number: its value (0 for a malformed one)
};

class ContentTokens {
public:
  explicit ContentTokens(std::string_view content) : s_(content) {}
  // False at the end of the content.
  bool next(Token& token);

private:
  std::string_view s_;
  std::size_t i_ = 0;
};

// The bytes a string token stands for: escapes of literal strings resolved, hex strings decoded.
void DecodeString(std::string_view token, std::string& bytes);
// A name with its #xx escapes decoded.
std::string DecodeName(std::string_view raw);

}  // namespace orvan::markwell
