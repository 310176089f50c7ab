// A whole file's bytes for comparing in tests, or "<missing>" when it does not open.
#pragma once
#include <fstream>
#include <iterator>
#include <string>

namespace orvan::test {

inline std::string FileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace orvan::test
