// Starting a program from a test. Wine now and then refuses a start for reasons of the moment (seen in CI: a
// 64-bit child started under load, with nothing wrong with the program or its command line), so a refused start
// is tried again a few times; a start that stays refused names its error.
#pragma once
#include <windows.h>

#include <string>

namespace orvan::test {

// ERROR_SUCCESS with `started` filled in, or the error of the last refused attempt. The command line names the
// program itself, quoted as Windows expects; `folder` (null: this process's) is the program's current folder.
DWORD StartProgram(std::string command, PROCESS_INFORMATION& started, DWORD flags = 0, const char* folder = nullptr);
DWORD StartProgram(std::wstring command, PROCESS_INFORMATION& started, DWORD flags = 0,
                   const wchar_t* folder = nullptr);

}  // namespace orvan::test
