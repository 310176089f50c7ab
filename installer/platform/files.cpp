// File-system seam of the installer.
#include "files.h"

namespace orvan::installer::files {

namespace {

// Owns a CreateFile handle, which is INVALID_HANDLE_VALUE, not null, when the opening failed.
class FileHandle {
public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

private:
  HANDLE handle_;
};

bool printableAscii(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

}  // namespace

bool setCurrentDir(const std::string& path) {
  return !path.empty() && SetCurrentDirectoryA(path.c_str()) != FALSE;
}

std::string currentDir() {
  DWORD size = GetCurrentDirectoryA(0, nullptr);
  std::string dir(size, '\0');
  DWORD got = GetCurrentDirectoryA(size, dir.data());
  dir.resize(got < size ? got : 0);
  return dir;
}

bool fileExists(const std::string& path) {
  DWORD attrs = GetFileAttributesA(path.c_str());
  return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool directoryExists(const std::string& path) {
  DWORD attrs = GetFileAttributesA(path.c_str());
  return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool copyFile(const std::string& source, const std::string& target) {
  return CopyFileA(source.c_str(), target.c_str(), FALSE) != FALSE;
}

bool setNormalAttributes(const std::string& path) {
  return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL) != FALSE;
}

bool createDirectory(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr) != FALSE; }

// Printable ASCII characters each weigh differently in every locale, so for such names the bytes decide,
// without a call into the locale for every file listed.
bool namesEqualInLocale(const std::string& a, const std::string& b) {
  if (printableAscii(a) && printableAscii(b)) return a == b;
  return CompareStringA(LOCALE_USER_DEFAULT, 0, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
}

Listing::Listing(const std::string& pattern)
    : handle_(FindFirstFileExA(pattern.c_str(), FindExInfoBasic, &entry_, FindExSearchNameMatch, nullptr, 0)) {}

Listing::~Listing() {
  if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
}

bool Listing::next() { return FindNextFileA(handle_, &entry_) != FALSE; }

bool Listing::isDotOrDotDot() const {
  const char* n = entry_.cFileName;
  return n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'));
}

bool folderId(const std::string& path, FolderId& id) {
  FileHandle folder(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!folder.valid()) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(folder.get(), &info)) return false;
  id = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

}  // namespace orvan::installer::files
