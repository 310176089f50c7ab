// Markwell's platform seam: opening and replacing files by their UTF-8 names, the UTF-8 command line, and
// the console. platform_windows.cpp and platform_posix.cpp implement it; nothing else includes windows.h.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "error.h"
#include "owned_file.h"

namespace orvan::markwell::platform {

// Null when the file cannot be opened; errno tells why.
OwnedFile OpenFile(const std::filesystem::path& path, const char* mode);

// Moves from onto to, replacing an existing to in one step.
Status MoveOnto(const std::filesystem::path& from, const std::filesystem::path& to);

// The arguments after the program name, in UTF-8 (on Windows from the wide command line, so that any file
// name Explorer passes arrives intact).
std::vector<std::string> Arguments(int argc, char** argv);

// Lets UTF-8 text reach the console as written.
void PrepareConsole();

// True when this process is the only one on its console, as when Explorer started it for dropped files:
// the window would close with the summary unread.
bool ConsoleClosesWithProcess();

// Waits until a key is pressed on the console; returns at once when the input is no console.
void WaitForKey();

}  // namespace orvan::markwell::platform
