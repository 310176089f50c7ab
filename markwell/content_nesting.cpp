// Only the q and Q operators matter here: the tokens are views into the content, so that a large page's
// numbers cost no objects.
#include "content_nesting.h"

#include <algorithm>

#include "content_tokens.h"

namespace orvan::markwell {

Nesting ScanNesting(std::string_view content) {
  Nesting nesting;
  ContentTokens tokens(content);
  for (Token token; tokens.next(token);) {
    if (token.kind != Token::Kind::Operator || token.text.size() != 1) continue;
    if (token.text[0] == 'q') {
      ++nesting.depth;
    } else if (token.text[0] == 'Q') {
      --nesting.depth;
      nesting.lowest = std::min(nesting.lowest, nesting.depth);
    }
  }
  return nesting;
}

}  // namespace orvan::markwell
