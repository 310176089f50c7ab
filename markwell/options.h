// Markwell's command line: options and input files, parsed without touching the file system.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "page_boxes.h"

namespace orvan::markwell {

struct Options {
  enum class Action { Mark, Help, Version, Usage } action = Action::Mark;
  std::string usageError;            // Action::Usage: what was wrong, one line
  std::optional<BoxKind> box;        // --box; without it the first present of art, trim, crop, media
  bool withSquares = false;          // --squares
  std::optional<std::string> outDir; // --out FOLDER
  std::vector<std::string> inputs;   // UTF-8
};

// args: the arguments after the program name, UTF-8. "--" ends the options; "--out=F" and "--box=B" work too.
Options ParseOptions(const std::vector<std::string>& args);

std::string HelpText(const std::string& programName);

}  // namespace orvan::markwell
