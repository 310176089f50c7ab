// The installer's file-system seam: current directory, existence tests, copies, folders, name comparison
// and directory listings. Failures leave the system's code as the thread's last error.
#pragma once
#include <windows.h>

#include <string>

namespace orvan::installer::files {

// Changes the process's current directory; an empty path never succeeds.
bool setCurrentDir(const std::string& path);
std::string currentDir();
bool fileExists(const std::string& path);       // links followed; a folder is not a file
bool directoryExists(const std::string& path);  // links followed

// Copies a file over an existing target (whose attributes must allow writing).
bool copyFile(const std::string& source, const std::string& target);
// Clears read-only, hidden and system, so that a copy may replace the file.
bool setNormalAttributes(const std::string& path);
// Creates one folder; its parent must exist.
bool createDirectory(const std::string& path);
// Case-sensitive equality in the user's locale.
bool namesEqualInLocale(const std::string& a, const std::string& b);

// Owns a FindFirstFile listing; entries come in the order the file system gives them.
class Listing {
public:
  explicit Listing(const std::string& pattern);
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;
  ~Listing();

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool next();
  // The current entry.
  std::string name() const { return entry_.cFileName; }
  bool isDotOrDotDot() const;
  bool isFolder() const { return (entry_.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
  bool isLink() const { return (entry_.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }  // or junction

private:
  WIN32_FIND_DATAA entry_{};  // before handle_: the opening call fills it in handle_'s initialiser
  HANDLE handle_;
};

// The file system's identity of a folder (volume and index), to notice a folder reached twice through links.
struct FolderId {
  DWORD volume = 0, high = 0, low = 0;
  bool operator<(const FolderId& o) const {
    return volume != o.volume ? volume < o.volume : high != o.high ? high < o.high : low < o.low;
  }
};
bool folderId(const std::string& path, FolderId& id);

}  // namespace orvan::installer::files
