// Tries a refused start again after a short wait, saying so on stderr so a run's log shows every retry.
#include "start_program.h"

#include <cstdio>
#include <iterator>

namespace orvan::test {
namespace {

constexpr DWORD kWaitsBeforeRetryMs[] = {250, 1000, 3000};

BOOL Create(std::string& command, DWORD flags, const char* folder, PROCESS_INFORMATION& started) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  return CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, flags, nullptr, folder, &startup, &started);
}

BOOL Create(std::wstring& command, DWORD flags, const wchar_t* folder, PROCESS_INFORMATION& started) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  return CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, flags, nullptr, folder, &startup, &started);
}

void SayRetry(DWORD error, const std::string& command) {
  std::fprintf(stderr, "start refused (error %lu), trying again: %s\n", static_cast<unsigned long>(error),
               command.c_str());
}

void SayRetry(DWORD error, const std::wstring& command) {
  std::fprintf(stderr, "start refused (error %lu), trying again: %ls\n", static_cast<unsigned long>(error),
               command.c_str());
}

template <typename Text, typename Char>
DWORD Start(const Text& command, PROCESS_INFORMATION& started, DWORD flags, const Char* folder) {
  DWORD error = ERROR_SUCCESS;
  for (std::size_t attempt = 0;; ++attempt) {
    Text line = command;  // CreateProcess may write into the command line
    started = {};
    if (Create(line, flags, folder, started)) return ERROR_SUCCESS;
    error = GetLastError();
    if (attempt == std::size(kWaitsBeforeRetryMs)) return error;
    SayRetry(error, command);
    Sleep(kWaitsBeforeRetryMs[attempt]);
  }
}

}  // namespace

DWORD StartProgram(std::string command, PROCESS_INFORMATION& started, DWORD flags, const char* folder) {
  return Start(command, started, flags, folder);
}

DWORD StartProgram(std::wstring command, PROCESS_INFORMATION& started, DWORD flags, const wchar_t* folder) {
  return Start(command, started, flags, folder);
}

}  // namespace orvan::test
