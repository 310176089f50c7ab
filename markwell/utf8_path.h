// File names travel through Markwell as UTF-8 text; the file system gets them as paths. Both directions
// are exact on Linux and on Windows (where paths are UTF-16).
#pragma once

#include <filesystem>
#include <string>

namespace orvan::markwell {

inline std::filesystem::path Utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8Text(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace orvan::markwell
