// An open C file that closes itself: how Markwell hands files between its parts.
#pragma once

#include <cstdio>
#include <memory>

namespace orvan::markwell {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace orvan::markwell
