// Markwell: adds the Cutrix registration-mark frame to every page of PDF files, from a command line or from
// files dropped onto the program in Explorer.
#include <cstdio>
#include <exception>
#include <string>

#include "mark_file.h"
#include "options.h"
#include "platform.h"
#include "utf8_path.h"

namespace mw = orvan::markwell;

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
    case mw::Options::Action::Mark: break;
  }

  mw::Written written;
  for (const auto& input : options.inputs) written.inputs.push_back(mw::Utf8Path(input));
  int marked = 0, failed = 0;
  const int count = static_cast<int>(options.inputs.size());
  for (int index = 0; index < count; ++index) {
    const std::string& input = options.inputs[index];
    const std::string counter = "[" + std::to_string(index + 1) + "/" + std::to_string(count) + "] ";
    std::fprintf(stderr, "%s%s\n", counter.c_str(), input.c_str());
    const auto outcome = mw::MarkFile(input, options, written, [&](int done, int pages) {
      if (done > 0) std::fprintf(stderr, "%s%s: %d of %d pages\n", counter.c_str(), input.c_str(), done, pages);
    });
    if (!outcome.warnings.empty()) {
      std::fprintf(stderr, "%s: warning: damaged file, repaired (%zu problem%s, first: %s)\n", input.c_str(),
                   outcome.warnings.size(), outcome.warnings.size() == 1 ? "" : "s", outcome.warnings[0].c_str());
    }
    for (const auto& note : outcome.notes) std::fprintf(stderr, "%s: warning: %s\n", input.c_str(), note.c_str());
    if (outcome.marked) {
      ++marked;
      std::fprintf(stderr, "%s%s: %d page%s marked -> %s\n", counter.c_str(), input.c_str(), outcome.pages,
                   outcome.pages == 1 ? "" : "s", mw::Utf8Text(outcome.output).c_str());
    } else {
      ++failed;
      std::fprintf(stderr, "%s: error: %s\n", input.c_str(), outcome.error.c_str());
    }
  }
  std::fflush(stderr);
  std::printf("%d file%s marked, %d failed\n", marked, marked == 1 ? "" : "s", failed);
  std::fflush(stdout);
  return failed == 0 ? 0 : 1;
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
