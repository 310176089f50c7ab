// The platform seam on Linux: file names are bytes, and a terminal never closes with the program.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform.h"

namespace orvan::markwell::platform {

OwnedFile OpenFile(const std::filesystem::path& path, const char* mode) { return OwnedFile(std::fopen(path.c_str(), mode)); }

Status MoveOnto(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return std::nullopt;
  return Error{std::strerror(errno)};
}

std::vector<std::string> Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

void PrepareConsole() {}

bool ConsoleClosesWithProcess() { return false; }

void WaitForKey() {}

}  // namespace orvan::markwell::platform
