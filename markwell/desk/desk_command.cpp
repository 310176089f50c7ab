// Parsing of the window program's command line.
#include "desk_command.h"

namespace orvan::markwell::desk {

DeskCommand ParseDeskCommand(const std::vector<std::string>& args) {
  DeskCommand command;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (optionsEnded || arg.size() < 2 || arg.rfind("--", 0) != 0) {
      command.paths.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--mark" || arg == "--check") {
      const StartAction asked = arg == "--mark" ? StartAction::Mark : StartAction::Check;
      if (command.action != StartAction::None && command.action != asked && command.problem.empty())
        command.problem = "--mark and --check go one at a time";
      command.action = asked;
    } else if (command.problem.empty()) {
      command.problem = "unknown option " + arg + " (--mark, --check)";
    }
  }
  // A line that is not quite right lists its files and leaves the run to the person.
  if (!command.problem.empty()) command.action = StartAction::None;
  return command;
}

}  // namespace orvan::markwell::desk
