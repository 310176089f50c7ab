// Folders expanded, names compared.
#include "input_paths.h"

#include <algorithm>
#include <cwctype>
#include <system_error>

namespace fs = std::filesystem;

namespace orvan::markwell::desk {
namespace {

// Letters A to Z in lower case, in the system's own characters (UTF-16 on Windows, bytes elsewhere).
fs::path::string_type Lower(fs::path::string_type text) {
  for (auto& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<fs::path::value_type>(c - 'A' + 'a');
  return text;
}

bool IsPdfName(const fs::path& path) { return Lower(path.extension().native()) == fs::path(".pdf").native(); }

// Names in the order Explorer shows them: without regard to case, and numbers by their value ("job 2" before
// "job 10").
bool ExplorerOrder(const fs::path& a, const fs::path& b) {
  const auto x = Lower(a.filename().native()), y = Lower(b.filename().native());
  const auto digit = [](auto c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0, j = 0;
  while (i < x.size() && j < y.size()) {
    if (digit(x[i]) && digit(y[j])) {
      std::size_t endX = i, endY = j;
      while (endX < x.size() && digit(x[endX])) ++endX;
      while (endY < y.size() && digit(y[endY])) ++endY;
      std::size_t startX = i, startY = j;
      while (startX + 1 < endX && x[startX] == '0') ++startX;
      while (startY + 1 < endY && y[startY] == '0') ++startY;
      const auto numberX = x.substr(startX, endX - startX), numberY = y.substr(startY, endY - startY);
      if (numberX.size() != numberY.size()) return numberX.size() < numberY.size();
      if (numberX != numberY) return numberX < numberY;
      i = endX, j = endY;
    } else {
      if (x[i] != y[j]) return x[i] < y[j];
      ++i, ++j;
    }
  }
  return x.size() - i < y.size() - j;
}

}  // namespace

std::vector<fs::path> ExpandFolders(const std::vector<fs::path>& given) {
  std::vector<fs::path> files;
  for (const fs::path& path : given) {
    std::error_code error;
    if (!fs::is_directory(path, error)) {
      files.push_back(path);
      continue;
    }
    std::vector<fs::path> inside;
    for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
      std::error_code kind;
      if (entry->is_regular_file(kind) && IsPdfName(entry->path())) inside.push_back(entry->path());
    }
    std::sort(inside.begin(), inside.end(), ExplorerOrder);
    files.insert(files.end(), inside.begin(), inside.end());
  }
  return files;
}

fs::path::string_type InputKey(const fs::path& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  fs::path::string_type key = (error ? path : absolute).lexically_normal().native();
#ifdef _WIN32
  // Windows' file systems ignore case.
  std::transform(key.begin(), key.end(), key.begin(), [](wchar_t c) { return std::towlower(c); });
#endif
  return key;
}

}  // namespace orvan::markwell::desk
