// The platform seam on Windows: wide file names, the wide command line, and the console Explorer opens for a
// program started by dropping files on it.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <memory>

#include "platform.h"
#include "utf8_path.h"

namespace orvan::markwell::platform {
namespace {

std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.pop_back();
  return out;
}

std::string SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                          FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::unique_ptr<wchar_t, decltype(&LocalFree)> owner(text, &LocalFree);
  if (length == 0 || !text) return "error " + std::to_string(code);
  std::string message = Utf8(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
    message.pop_back();
  return message;
}

struct LocalArgv {
  wchar_t** argv = nullptr;
  ~LocalArgv() {
    if (argv) LocalFree(argv);
  }
};

}  // namespace

OwnedFile OpenFile(const std::filesystem::path& path, const char* mode) {
  std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return OwnedFile(_wfopen(path.c_str(), wideMode.c_str()));
}

Status MoveOnto(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return std::nullopt;
  return Error{SystemMessage(GetLastError())};
}

std::vector<std::string> Arguments(int, char**) {
  int count = 0;
  LocalArgv args{CommandLineToArgvW(GetCommandLineW(), &count)};
  std::vector<std::string> out;
  for (int i = 1; args.argv && i < count; ++i) out.push_back(Utf8(args.argv[i]));
  return out;
}

void PrepareConsole() { SetConsoleOutputCP(CP_UTF8); }

bool ConsoleClosesWithProcess() {
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

void WaitForKey() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode)) return;
  FlushConsoleInputBuffer(input);
  for (;;) {
    INPUT_RECORD record;
    DWORD read = 0;
    if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0) return;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
  }
}

}  // namespace orvan::markwell::platform
