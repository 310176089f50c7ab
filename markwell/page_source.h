// What the check reads of one page: its content decoded, what the content's names stand for, and the
// appearances of the annotations printed over it. No PDF library here; PdfDocument makes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content_reader.h"

namespace orvan::markwell {

// A form drawn onto the page from outside its content, as an annotation's appearance is.
struct PlacedForm {
  std::shared_ptr<const XObject> form;
  Matrix placement;  // the form's space (after its /Matrix) -> page space
  Box clip;          // page space
};

struct PageSource {
  std::string content;
  std::shared_ptr<ContentResources> resources;
  std::vector<PlacedForm> annotations;  // printed ones, in drawing order
};

}  // namespace orvan::markwell
