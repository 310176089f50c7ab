// Markwell's command line, as a user types it.
#include <gtest/gtest.h>

#include "case_name.h"
#include "options.h"

namespace orvan::markwell {
namespace {

using Action = Options::Action;

struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  Action action;
  std::optional<BoxKind> box;
  bool squares;
  std::optional<std::string> out;
  std::vector<std::string> inputs;
  const char* errorPart;  // Usage only
};

class CommandLine : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CommandLine, Parses) {
  const auto& c = GetParam();
  const Options options = ParseOptions(c.args);
  EXPECT_EQ(options.action, c.action) << options.usageError;
  if (c.action == Action::Usage) {
    EXPECT_NE(options.usageError.find(c.errorPart), std::string::npos) << options.usageError;
    return;
  }
  EXPECT_EQ(options.box, c.box);
  EXPECT_EQ(options.withSquares, c.squares);
  EXPECT_EQ(options.outDir, c.out);
  EXPECT_EQ(options.inputs, c.inputs);
}

const auto kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Args, CommandLine,
    ::testing::Values(
        OptionCase{"OneFile", {"a.pdf"}, Action::Mark, kNone, false, kNone, {"a.pdf"}, ""},
        OptionCase{"ManyFilesKeepOrder", {"b.pdf", "a.pdf", "c.pdf"}, Action::Mark, kNone, false, kNone,
                   {"b.pdf", "a.pdf", "c.pdf"}, ""},
        OptionCase{"AllOptions", {"--box", "trim", "--squares", "--out", "dir", "a.pdf"}, Action::Mark,
                   BoxKind::Trim, true, "dir", {"a.pdf"}, ""},
        OptionCase{"EqualsForms", {"a.pdf", "--box=media", "--out=o d"}, Action::Mark, BoxKind::Media, false, "o d",
                   {"a.pdf"}, ""},
        OptionCase{"DashDashEndsOptions", {"--", "--squares", "-h"}, Action::Mark, kNone, false, kNone,
                   {"--squares", "-h"}, ""},
        OptionCase{"SingleDashIsAFile", {"-"}, Action::Mark, kNone, false, kNone, {"-"}, ""},
        OptionCase{"UnknownOptionBeatsHelp", {"a.pdf", "--help", "--bogus"}, Action::Usage, kNone, false, kNone, {}, "--bogus"},
        OptionCase{"Help", {"-h"}, Action::Help, kNone, false, kNone, {}, ""},
        OptionCase{"HelpOverVersion", {"--version", "--help"}, Action::Help, kNone, false, kNone, {}, ""},
        OptionCase{"Version", {"--version"}, Action::Version, kNone, false, kNone, {}, ""},
        OptionCase{"NoInput", {"--squares"}, Action::Usage, kNone, false, kNone, {}, "no input"},
        OptionCase{"NothingAtAll", {}, Action::Usage, kNone, false, kNone, {}, "no input"},
        OptionCase{"UnknownBox", {"--box", "bleed", "a.pdf"}, Action::Usage, kNone, false, kNone, {}, "bleed"},
        OptionCase{"BoxWithoutValue", {"a.pdf", "--box"}, Action::Usage, kNone, false, kNone, {}, "--box"},
        OptionCase{"EmptyOut", {"--out=", "a.pdf"}, Action::Usage, kNone, false, kNone, {}, "--out"},
        OptionCase{"ValueOnFlag", {"--squares=yes", "a.pdf"}, Action::Usage, kNone, false, kNone, {}, "--squares"},
        OptionCase{"UnknownOption", {"-x", "a.pdf"}, Action::Usage, kNone, false, kNone, {}, "-x"}),
    ::orvan::test::CaseName{});

TEST(CommandLine, HelpNamesEveryOption) {
  const std::string help = HelpText("markwell");
  for (const char* option : {"--box", "--squares", "--out", "--help", "--version"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace orvan::markwell
