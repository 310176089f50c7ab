// Stands in for the program Windows opens a file or folder with: appends its command line's arguments, UTF-8,
// one line per start, to the file that ORVAN_OPEN_RECORD names, and ends.
#include <windows.h>

#include <shellapi.h>

#include <string>

int main() {
  wchar_t record[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"ORVAN_OPEN_RECORD", record, MAX_PATH)) return 2;
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::wstring line;
  for (int i = 1; words && i < count; ++i) line += (i > 1 ? L" " : L"") + std::wstring(words[i]);
  line += L"\n";
  if (words) LocalFree(words);
  const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), utf8.data(), size, nullptr, nullptr);
  HANDLE file = CreateFileW(record, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
