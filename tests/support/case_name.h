// Names each row of a parameterised test after the row's own name field, so that a failure names its case.
// Header only and free of platform headers: native tests use it too.
#pragma once
#include <string>

namespace orvan::test {

struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace orvan::test
