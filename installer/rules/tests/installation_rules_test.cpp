// The installer's pure rules as tables: version texts, plug-in editions, twin folders, text replacement.
#include <gtest/gtest.h>

#include "installation_rules.h"

using namespace orvan::installer;

namespace {

template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
  return info.param.name;
}

struct VersionCase {
  const char* name;
  const char* text;
  int number;
};
class VersionNumbers : public testing::TestWithParam<VersionCase> {};
TEST_P(VersionNumbers, AreTheWholeTextOrZero) { EXPECT_EQ(VersionNumber(GetParam().text), GetParam().number); }
INSTANTIATE_TEST_SUITE_P(Texts, VersionNumbers,
                         testing::Values(VersionCase{"Plain", "16", 16}, VersionCase{"Corel2022", "24", 24},
                                         VersionCase{"Empty", "", 0}, VersionCase{"WithSuffix", "15.1", 0},
                                         VersionCase{"Letters", "CS6", 0},
                                         VersionCase{"TooLarge", "99999999999", 0}),
                         RowName<VersionCase>);

struct TwoDigitCase {
  const char* name;
  const char* text;
  bool valid;
  int32_t number;
};
class TwoDigitVersions : public testing::TestWithParam<TwoDigitCase> {};
TEST_P(TwoDigitVersions, AreExactlyTwoDecimalDigits) {
  int32_t number = -1;
  EXPECT_EQ(TwoDigitVersion(GetParam().text, number), GetParam().valid);
  EXPECT_EQ(number, GetParam().number);
}
INSTANTIATE_TEST_SUITE_P(Texts, TwoDigitVersions,
                         testing::Values(TwoDigitCase{"CC2019", "23", true, 23}, TwoDigitCase{"Leading0", "07", true, 7},
                                         TwoDigitCase{"OneDigit", "9", false, -1},
                                         TwoDigitCase{"ThreeDigits", "100", false, -1},
                                         TwoDigitCase{"Letter", "2x", false, -1},
                                         TwoDigitCase{"Sign", "+1", false, -1}, TwoDigitCase{"Empty", "", false, -1}),
                         RowName<TwoDigitCase>);

struct CommandCase {
  const char* name;
  const char* command;
  const char* program;
};
class OpenCommands : public testing::TestWithParam<CommandCase> {};
TEST_P(OpenCommands, NameTheFirstQuotedPart) {
  EXPECT_EQ(ProgramOfOpenCommand(GetParam().command), GetParam().program);
}
INSTANTIATE_TEST_SUITE_P(
    Commands, OpenCommands,
    testing::Values(CommandCase{"Quoted", "\"C:\\AI\\Illustrator.exe\" \"%1\"", "C:\\AI\\Illustrator.exe"},
                    CommandCase{"TextBeforeTheQuote", "run \"C:\\AI\\a.exe\"", "C:\\AI\\a.exe"},
                    CommandCase{"Unquoted", "C:\\AI\\Illustrator.exe %1", ""},
                    CommandCase{"OneQuote", "\"C:\\AI\\Illustrator.exe", ""}, CommandCase{"Empty", "", ""},
                    CommandCase{"EmptyQuotes", "\"\" x", ""}),
    RowName<CommandCase>);

struct ReplaceCase {
  const char* name;
  const char* text;
  const char* from;
  const char* to;
  const char* result;
};
class Replacements : public testing::TestWithParam<ReplaceCase> {};
TEST_P(Replacements, CoverEveryOccurrenceInOnePass) {
  EXPECT_EQ(ReplaceAllIgnoreCase(GetParam().text, GetParam().from, GetParam().to), GetParam().result);
}
INSTANTIATE_TEST_SUITE_P(
    Texts, Replacements,
    testing::Values(ReplaceCase{"OtherCase", "C:\\PROGRAM FILES\\Adobe", "Program Files", "Program Files (x86)",
                                "C:\\Program Files (x86)\\Adobe"},
                    ReplaceCase{"EveryOccurrence", "aXbxc", "x", "--", "a--b--c"},
                    // The replacement is not searched again: one pass, no growth without end.
                    ReplaceCase{"ReplacementHoldsTheText", "Program Files", "Program Files", "Program Files (x86)",
                                "Program Files (x86)"},
                    ReplaceCase{"EmptyFromLeavesTheText", "abc", "", "x", "abc"},
                    ReplaceCase{"NoHit", "abc", "d", "x", "abc"}, ReplaceCase{"Removal", "a (64 Bit)", " (64 bit)", "", "a"}),
    RowName<ReplaceCase>);

struct EditionCase {
  const char* name;
  int version;
  const char* edition32;
  const char* edition64;
};
class PluginEditions : public testing::TestWithParam<EditionCase> {};
TEST_P(PluginEditions, FollowTheVersion) {
  EXPECT_EQ(PluginEdition32(GetParam().version), GetParam().edition32);
  EXPECT_EQ(PluginEdition64(GetParam().version), GetParam().edition64);
}
INSTANTIATE_TEST_SUITE_P(Versions, PluginEditions,
                         testing::Values(EditionCase{"CS", 11, "MarkwellCS1.aip", ""},
                                         EditionCase{"CS5", 15, "MarkwellCS1.aip", ""},
                                         EditionCase{"CS6", 16, "MarkwellCS6.aip", "MarkwellCS6.aip"},
                                         EditionCase{"CC", 17, "MarkwellCC.aip", "MarkwellCC.aip"},
                                         EditionCase{"CC2017", 21, "MarkwellCC.aip", "MarkwellCC.aip"},
                                         EditionCase{"CC2018", 22, "MarkwellCC2018.aip", "MarkwellCC2018.aip"},
                                         EditionCase{"NoNumber", 0, "MarkwellCS1.aip", ""}),
                         RowName<EditionCase>);

TEST(PaletteMarker, OnlyCS2LooksForWebAi) {
  EXPECT_EQ(PaletteMarker32(12), "Web.ai");
  EXPECT_EQ(PaletteMarker32(13), "VisiBone2.ai");
  EXPECT_EQ(PaletteMarker32(24), "VisiBone2.ai");
}

enum class Rule { Plugin64To32, Plugin32To64, Palette64To32 };
struct TwinCase {
  const char* name;
  Rule rule;
  int version;
  const char* root;
  const char* twin;
};
class Twins : public testing::TestWithParam<TwinCase> {};
TEST_P(Twins, FollowTheRenamingRules) {
  const TwinCase& c = GetParam();
  const std::string twin = c.rule == Rule::Plugin64To32   ? PluginTwinOf64BitRoot(c.root, c.version)
                           : c.rule == Rule::Plugin32To64 ? PluginTwinOf32BitRoot(c.root, c.version)
                                                          : PaletteTwinOf64BitRoot(c.root);
  EXPECT_EQ(twin, c.twin);
}
INSTANTIATE_TEST_SUITE_P(
    Roots, Twins,
    testing::Values(
        TwinCase{"PluginCS6From64", Rule::Plugin64To32, 16, "C:\\Program Files\\Adobe\\Adobe Illustrator CS6 (64 Bit)",
                 "C:\\Program Files (x86)\\Adobe\\Adobe Illustrator CS6"},
        TwinCase{"PluginCS6From32", Rule::Plugin32To64, 16, "C:\\Program Files (x86)\\Adobe\\Adobe Illustrator CS6",
                 "C:\\Program Files\\Adobe\\Adobe Illustrator CS6 (64 Bit)"},
        TwinCase{"PluginCCFrom64", Rule::Plugin64To32, 17, "C:\\Program Files\\Adobe\\Adobe Illustrator CC (64 Bit)",
                 "C:\\Program Files (x86)\\Adobe\\Adobe Illustrator CC"},
        TwinCase{"PluginCCFrom32", Rule::Plugin32To64, 17, "c:\\program files (x86)\\adobe\\adobe illustrator cc",
                 "c:\\Program Files\\adobe\\Adobe Illustrator CC (64 Bit)"},
        // Only the folder name's "CC (64 Bit)" form is renamed; a dated CC folder keeps its name.
        TwinCase{"PluginCC2019From64", Rule::Plugin64To32, 23, "C:\\Program Files\\Adobe\\Adobe Illustrator CC 2019",
                 "C:\\Program Files (x86)\\Adobe\\Adobe Illustrator CC 2019"},
        TwinCase{"PaletteFrom64", Rule::Palette64To32, 16, "C:\\Program Files\\Adobe\\Adobe Illustrator CS6 (64 Bit)",
                 "C:\\Program Files (x86)\\Adobe\\Adobe Illustrator CS6"},
        TwinCase{"PaletteCC2019", Rule::Palette64To32, 23, "C:\\Program Files\\Adobe\\Adobe Illustrator CC 2019",
                 "C:\\Program Files (x86)\\Adobe\\Adobe Illustrator CC 2019"},
        // A root the renamings leave as it was is its own twin, not a second edition.
        TwinCase{"PluginOutsideProgramFiles", Rule::Plugin32To64, 16, "D:\\Apps\\Illustrator", ""},
        TwinCase{"PaletteOutsideProgramFiles", Rule::Palette64To32, 17, "D:\\Apps\\Illustrator", ""}),
    RowName<TwinCase>);

}  // namespace
