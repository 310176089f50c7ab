// Markwell: adds the Cutrix registration-mark frame to every page of PDF files, from a command line or from
// files dropped onto the program in Explorer, and checks whether PDF files will cut right. A thin console front
// on the markwell library: it parses the command line, prints what the library reports and writes the check's
// JSON and pictures.
#include <cstdio>
#include <exception>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

#include "batch.h"
#include "check_json.h"
#include "console_text.h"
#include "cut_plan_svg.h"
#include "options.h"
#include "platform.h"
#include "utf8_path.h"

namespace mw = orvan::markwell;
namespace fs = std::filesystem;

namespace {

// Explorer's console closes with the program: the summary stays until a key is pressed.
struct KeepConsoleOpen {
  bool wait = mw::platform::ConsoleClosesWithProcess();
  ~KeepConsoleOpen() {
    if (!wait) return;
    std::fputs("Press any key to close this window.\n", stdout);
    std::fflush(stdout);
    mw::platform::WaitForKey();
  }
};

std::vector<fs::path> Paths(const std::vector<std::string>& inputs) {
  std::vector<fs::path> paths;
  for (const auto& input : inputs) paths.push_back(mw::Utf8Path(input));
  return paths;
}

std::string Counter(int index, int count) {
  return "[" + std::to_string(index + 1) + "/" + std::to_string(count) + "] ";
}

// Progress goes to standard error: each file as it starts, and every hundredth page.
template <class Outcome>
mw::BatchEvents<Outcome> ProgressEvents(const std::vector<std::string>& inputs) {
  const int count = static_cast<int>(inputs.size());
  mw::BatchEvents<Outcome> events;
  events.started = [&inputs, count](int index, const fs::path&) {
    std::fprintf(stderr, "%s%s\n", Counter(index, count).c_str(), inputs[index].c_str());
  };
  events.pageDone = [&inputs, count](int index, int done, int pages) {
    if (done > 0 && done % 100 == 0)
      std::fprintf(stderr, "%s%s: %d of %d pages\n", Counter(index, count).c_str(), inputs[index].c_str(), done, pages);
  };
  return events;
}

int Mark(const mw::Options& options) {
  mw::MarkSettings settings{options.box, options.withSquares,
                            options.outDir ? std::optional(mw::Utf8Path(*options.outDir)) : std::nullopt};
  const int count = static_cast<int>(options.inputs.size());
  int marked = 0, failed = 0;
  auto events = ProgressEvents<mw::MarkOutcome>(options.inputs);
  events.finished = [&](int index, const mw::MarkOutcome& outcome) {
    const std::string& input = options.inputs[index];
    if (auto line = mw::RepairLine(input, outcome.repairs); !line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
    for (const auto& note : outcome.notes) std::fprintf(stderr, "%s: warning: %s\n", input.c_str(), note.c_str());
    if (outcome.marked) {
      ++marked;
      std::fprintf(stderr, "%s%s: %d page%s marked -> %s\n", Counter(index, count).c_str(), input.c_str(),
                   outcome.pages, outcome.pages == 1 ? "" : "s", mw::Utf8Text(outcome.output).c_str());
    } else {
      ++failed;
      std::fprintf(stderr, "%s: error: %s\n", input.c_str(), outcome.error->message.c_str());
    }
  };
  mw::MarkFiles(Paths(options.inputs), settings, events);
  std::fflush(stderr);
  std::printf("%s\n", mw::MarkSummary(marked, failed).c_str());
  std::fflush(stdout);
  return failed == 0 ? 0 : 1;
}

// NAME-page-N.svg for every page of every file read; a second file of the same name from another folder gets
// NAME-2-page-N.svg.
mw::Status WritePictures(const fs::path& folder, const std::vector<mw::CheckOutcome>& outcomes, double clearanceMm) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder)) return mw::Error{"cannot make the folder " + mw::Utf8Text(folder)};
  std::set<std::string> names;
  for (const auto& outcome : outcomes) {
    std::string name = mw::Utf8Text(outcome.input.stem());
    for (int n = 2; !names.insert(name).second; ++n) name = mw::Utf8Text(outcome.input.stem()) + "-" + std::to_string(n);
    for (const auto& page : outcome.results) {
      if (!page.plan) continue;
      const std::string pageName = std::to_string(page.page);
      const std::string title = mw::Utf8Text(outcome.input.filename()) + ", page " + pageName;
      const fs::path file = folder / mw::Utf8Path(name + "-page-" + pageName + ".svg");
      std::ofstream out(file, std::ios::binary);
      out << mw::CutPlanSvg(*page.plan, page.findings, title, clearanceMm);
      if (!out) return mw::Error{"cannot write " + mw::Utf8Text(file)};
    }
  }
  return std::nullopt;
}

int Check(const mw::Options& options) {
  mw::CheckSettings settings;
  settings.box = options.box;
  settings.clearanceMm = options.clearanceMm;
  settings.withPlans = options.svgDir.has_value();
  const int count = static_cast<int>(options.inputs.size());
  int ready = 0;
  auto events = ProgressEvents<mw::CheckOutcome>(options.inputs);
  events.finished = [&](int index, const mw::CheckOutcome& outcome) {
    const std::string& input = options.inputs[index];
    std::fflush(stderr);
    if (auto line = mw::RepairLine(input, outcome.repairs); !line.empty()) std::printf("%s\n", line.c_str());
    for (const auto& page : outcome.results) {
      for (const auto& finding : page.findings) std::printf("%s\n", mw::FindingLine(input, finding).c_str());
    }
    std::printf("%s\n", mw::VerdictLine(input, outcome).c_str());
    std::fflush(stdout);
    if (outcome.ready()) ++ready;
  };
  const auto outcomes = mw::CheckFiles(Paths(options.inputs), settings, events);

  int status = ready == count ? 0 : 1;
  if (options.jsonFile) {
    std::ofstream out(mw::Utf8Path(*options.jsonFile), std::ios::binary);
    out << mw::CheckJson(outcomes, settings);
    if (!out) {
      std::fprintf(stderr, "%s: error: cannot write %s\n", MARKWELL_PROGRAM, options.jsonFile->c_str());
      status = 1;
    }
  }
  if (options.svgDir) {
    if (auto error = WritePictures(mw::Utf8Path(*options.svgDir), outcomes, settings.clearanceMm)) {
      std::fprintf(stderr, "%s: error: %s\n", MARKWELL_PROGRAM, error->message.c_str());
      status = 1;
    }
  }
  std::printf("%s\n", mw::CheckSummary(count, ready, count - ready).c_str());
  std::fflush(stdout);
  return status;
}

int Run(int argc, char** argv) {
  KeepConsoleOpen console;
  const auto options = mw::ParseOptions(mw::platform::Arguments(argc, argv));
  switch (options.action) {
    case mw::Options::Action::Help:
      std::fputs(mw::HelpText(MARKWELL_PROGRAM).c_str(), stdout);
      return 0;
    case mw::Options::Action::Version:
      std::printf("%s %s\n", MARKWELL_PROGRAM, MARKWELL_VERSION);
      return 0;
    case mw::Options::Action::Usage:
      std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", MARKWELL_PROGRAM,
                   options.usageError.c_str(), MARKWELL_PROGRAM);
      return 2;
    case mw::Options::Action::Check: return Check(options);
    case mw::Options::Action::Mark: break;
  }
  return Mark(options);
}

}  // namespace

int main(int argc, char** argv) {
  mw::platform::PrepareConsole();
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: internal error: %s\n", MARKWELL_PROGRAM, e.what());
  } catch (...) {
    std::fprintf(stderr, "%s: internal error\n", MARKWELL_PROGRAM);
  }
  return 1;
}
