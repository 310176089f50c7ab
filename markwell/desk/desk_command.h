// The window program's command line: the files and folders to list, and whether to mark or check them at once,
// as Explorer's entries ask. No platform header here.
//   MarkwellDesk [--mark | --check] [--] FILE-OR-FOLDER...
#pragma once

#include <string>
#include <vector>

namespace orvan::markwell::desk {

enum class StartAction { None, Mark, Check };

struct DeskCommand {
  StartAction action = StartAction::None;
  std::vector<std::string> paths;  // UTF-8, as given
  std::string problem;             // what was wrong with the line, for an error box; the rest still counts
};

// args: the arguments after the program name, UTF-8.
DeskCommand ParseDeskCommand(const std::vector<std::string>& args);

}  // namespace orvan::markwell::desk
