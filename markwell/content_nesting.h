// How a page's content nests its graphics states: the q/Q operators found by a lexical scan of the decoded
// content, which steps over strings, comments, names and inline image data as a PDF reader's tokenizer does.
// No PDF library here.
#pragma once

#include <string_view>

namespace orvan::markwell {

struct Nesting {
  int lowest = 0;  // how far the content restores below the state it started in (0 or negative)
  int depth = 0;   // saves minus restores at its end
};

Nesting ScanNesting(std::string_view content);

}  // namespace orvan::markwell
