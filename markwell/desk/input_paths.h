// The files that a drop, the open dialog or the command line give the window: a folder stands for the PDF files
// in it, and a file already in the list is not added twice. No platform header here.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace orvan::markwell::desk {

// The files as given, each folder replaced by the PDF files directly inside it, in the order Explorer shows
// them (its subfolders are left alone, so that a folder of jobs never drags in the archive below it).
std::vector<std::filesystem::path> ExpandFolders(const std::vector<std::filesystem::path>& given);

// What makes two names the same input: the absolute, normalised name, without regard to case on Windows.
std::filesystem::path::string_type InputKey(const std::filesystem::path& path);

// The names of the files in a list, for adding only new ones.
class InputSet {
public:
  // False when the file is there already.
  bool insert(const std::filesystem::path& path) { return keys_.insert(InputKey(path)).second; }
  void erase(const std::filesystem::path& path) { keys_.erase(InputKey(path)); }
  void clear() { keys_.clear(); }

private:
  std::set<std::filesystem::path::string_type> keys_;
};

}  // namespace orvan::markwell::desk
