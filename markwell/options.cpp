// Parsing of Markwell's command line.
#include "options.h"

namespace orvan::markwell {
namespace {

std::optional<BoxKind> BoxNamed(const std::string& name) {
  if (name == "art") return BoxKind::Art;
  if (name == "trim") return BoxKind::Trim;
  if (name == "crop") return BoxKind::Crop;
  if (name == "media") return BoxKind::Media;
  return std::nullopt;
}

Options Refuse(std::string why) {
  Options options;
  options.action = Options::Action::Usage;
  options.usageError = std::move(why);
  return options;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  bool help = false, version = false;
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
    const bool takesValue = name == "--out" || name == "--box";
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
    } else if (name == "--squares") {
      options.withSquares = true;
    } else if (name == "--out") {
      if (value.empty()) return Refuse("option --out needs a folder");
      options.outDir = value;
    } else if (name == "--box") {
      options.box = BoxNamed(value);
      if (!options.box) return Refuse("unknown box \"" + value + "\" (art, trim, crop or media)");
    } else {
      return Refuse("unknown option " + name);
    }
  }
  if (help) {
    options.action = Options::Action::Help;
  } else if (version) {
    options.action = Options::Action::Version;
  } else if (options.inputs.empty()) {
    return Refuse("no input file");
  }
  return options;
}

std::string HelpText(const std::string& programName) {
  return "Usage: " + programName + " [options] INPUT.pdf...\n"
         "Adds the Cutrix registration-mark frame to every page of each PDF file and writes NAME-marks.pdf\n"
         "beside it. Input files are never changed.\n"
         "\n"
         "Options:\n"
         "  --box art|trim|crop|media  the box the frame goes around (default: the art box, else the trim\n"
         "                             box, else the crop box, else the media box)\n"
         "  --squares                  add a filled square on every mark (\"+ Cut Out Squares\")\n"
         "  --out FOLDER               write the marked files into FOLDER\n"
         "  --help                     show this text\n"
         "  --version                  show the version\n"
         "\n"
         "Exit status: 0 when every file was marked, 1 when a file failed, 2 on a usage error.\n";
}

}  // namespace orvan::markwell
