// Parsing of Markwell's command line.
#include "options.h"

#include <cmath>
#include <cstdlib>

namespace orvan::markwell {

const char* BoxArgument(BoxKind kind) {
  switch (kind) {
    case BoxKind::Art: return "art";
    case BoxKind::Trim: return "trim";
    case BoxKind::Crop: return "crop";
    case BoxKind::Media: break;
  }
  return "media";
}

std::optional<BoxKind> BoxKindNamed(const std::string& name) {
  for (BoxKind kind : {BoxKind::Art, BoxKind::Trim, BoxKind::Crop, BoxKind::Media})
    if (name == BoxArgument(kind)) return kind;
  return std::nullopt;
}

std::optional<double> ParseClearance(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(value) || value > 100) return std::nullopt;
  return value;
}

namespace {

Options Refuse(std::string why) {
  Options options;
  options.action = Options::Action::Usage;
  options.usageError = std::move(why);
  return options;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  bool help = false, version = false, check = false;
  std::vector<std::string> markingOnly, checkingOnly;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      options.inputs.insert(options.inputs.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    }
    if (arg.size() < 2 || arg[0] != '-') {
      options.inputs.push_back(arg);
      continue;
    }
    std::string name = arg, value;
    bool hasValue = false;
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasValue = true;
    }
    const bool takesValue =
        name == "--out" || name == "--box" || name == "--clearance" || name == "--json" || name == "--svg";
    if (takesValue && !hasValue) {
      if (i + 1 == args.size()) return Refuse("option " + name + " needs a value");
      value = args[++i];
    } else if (!takesValue && hasValue) {
      return Refuse("option " + name + " takes no value");
    }
    if (name == "--help" || name == "-h") {
      help = true;
    } else if (name == "--version") {
      version = true;
    } else if (name == "--check") {
      check = true;
    } else if (name == "--squares") {
      options.withSquares = true;
      markingOnly.push_back(name);
    } else if (name == "--out") {
      if (value.empty()) return Refuse("option --out needs a folder");
      options.outDir = value;
      markingOnly.push_back(name);
    } else if (name == "--box") {
      options.box = BoxKindNamed(value);
      if (!options.box) return Refuse("unknown box \"" + value + "\" (art, trim, crop or media)");
    } else if (name == "--clearance") {
      const auto mm = ParseClearance(value);
      if (!mm) return Refuse("option --clearance needs a distance in millimetres from 0 to 100, not \"" + value + "\"");
      options.clearanceMm = *mm;
      checkingOnly.push_back(name);
    } else if (name == "--json") {
      if (value.empty()) return Refuse("option --json needs a file");
      options.jsonFile = value;
      checkingOnly.push_back(name);
    } else if (name == "--svg") {
      if (value.empty()) return Refuse("option --svg needs a folder");
      options.svgDir = value;
      checkingOnly.push_back(name);
    } else {
      return Refuse("unknown option " + name);
    }
  }
  if (help) {
    options.action = Options::Action::Help;
  } else if (version) {
    options.action = Options::Action::Version;
  } else if (check && !markingOnly.empty()) {
    return Refuse("option " + markingOnly.front() + " is for marking, not with --check");
  } else if (!check && !checkingOnly.empty()) {
    return Refuse("option " + checkingOnly.front() + " goes with --check");
  } else if (options.inputs.empty()) {
    return Refuse("no input file");
  } else if (check) {
    options.action = Options::Action::Check;
  }
  return options;
}

std::string HelpText(const std::string& programName) {
  return "Usage: " + programName + " [options] INPUT.pdf...\n"
         "       " + programName + " --check [options] INPUT.pdf...\n"
         "Adds the Cutrix registration-mark frame to every page of each PDF file and writes NAME-marks.pdf\n"
         "beside it. Input files are never changed.\n"
         "With --check, writes nothing but tells whether each file will cut right: the frame, the cut lines in\n"
         "the cutter's spot colours, and clean paper around every mark.\n"
         "\n"
         "Options:\n"
         "  --box art|trim|crop|media  the box the frame goes around (default: the art box, else the trim\n"
         "                             box, else the crop box, else the media box)\n"
         "  --squares                  add a filled square on every mark (\"+ Cut Out Squares\")\n"
         "  --out FOLDER               write the marked files into FOLDER\n"
         "  --check                    check the files instead of marking them\n"
         "  --clearance MM             with --check: clean paper kept around every mark (default 2)\n"
         "  --json FILE                with --check: also write the findings to FILE for scripts\n"
         "  --svg FOLDER               with --check: draw each page's cut plan into FOLDER\n"
         "  --help                     show this text\n"
         "  --version                  show the version\n"
         "\n"
         "Exit status: 0 when every file was marked, 1 when a file failed, 2 on a usage error.\n"
         "With --check: 0 when every file is ready to cut, 1 when one is not or cannot be read.\n";
}

}  // namespace orvan::markwell
