// Markwell's command line: options and input files, parsed without touching the file system.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "page_boxes.h"

namespace orvan::markwell {

struct Options {
  enum class Action { Mark, Check, Help, Version, Usage } action = Action::Mark;
  std::string usageError;             // Action::Usage: what was wrong, one line
  std::optional<BoxKind> box;         // --box; without it the first usable of art, trim, crop, media
  bool withSquares = false;           // --squares (marking)
  std::optional<std::string> outDir;  // --out FOLDER (marking)
  double clearanceMm = 2.0;           // --clearance MM (checking)
  std::optional<std::string> jsonFile;  // --json FILE (checking)
  std::optional<std::string> svgDir;    // --svg FOLDER (checking)
  std::vector<std::string> inputs;    // UTF-8
};

// args: the arguments after the program name, UTF-8. "--" ends the options; "--name=value" works for every
// option that takes a value.
Options ParseOptions(const std::vector<std::string>& args);

std::string HelpText(const std::string& programName);

// "art", "trim", "crop" or "media", as --box takes them; nothing for any other name.
std::optional<BoxKind> BoxKindNamed(const std::string& name);
// The name --box takes for the box.
const char* BoxArgument(BoxKind kind);

// A clearance as --clearance takes it: millimetres from 0 to 100 as people type them ("2", "1.5"); nothing for
// any other text.
std::optional<double> ParseClearance(const std::string& text);

}  // namespace orvan::markwell
