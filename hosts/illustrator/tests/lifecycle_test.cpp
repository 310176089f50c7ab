// Startup, shutdown, unload and reload, dispatch of other messages, and the menus, as the simulated
// Illustrator sees them with the plug-in edition of this build's bitness.
#include <gtest/gtest.h>

#include "host_run.h"
#include "wine_paths.h"

using namespace orvan::aitest;

namespace {

const json kOneObject = BoxArtwork(0, 100, 200, 0);

json EmptyDocument() { return {{"layers", {{{"title", "Layer 1"}, {"art", json::array()}}}}}; }

const json& Group(const json& dump, const std::string& name) {
  static const json none;
  for (const json& g : dump["menus"])
    if (g["group"] == name) return g;
  return none;
}

std::vector<std::string> Texts(const json& group) {
  std::vector<std::string> out;
  for (const json& item : group["items"]) out.push_back(item["text"]);
  return out;
}

}  // namespace

TEST(Lifecycle, StartupAndShutdownAnswerZeroAndGiveBackEverything) {
  HostRun run = RunHost({}, &kOneObject);
  ASSERT_EQ(run.exitCode, 0);
  const json& d = run.dump;
  ASSERT_EQ(MessagesOf(d, "SP Interface", "Startup").size(), 1u);
  EXPECT_EQ(MessagesOf(d, "SP Interface", "Startup")[0]["result"], 0);
  EXPECT_EQ(MessagesOf(d, "SP Interface", "Shutdown")[0]["result"], 0);
  EXPECT_EQ(d["plugin"]["globalsSet"], false);
  EXPECT_EQ(d["host"]["blocks"], json::array());
  if (ThisEdition().cs1) {
    EXPECT_EQ(d["plugin"]["accessLocks"], 0);
    EXPECT_EQ(d["plugin"]["pipl"]["properties"].size(), 3u);
    EXPECT_EQ(d["plugin"]["pipl"]["trailingBytes"], 1);
  } else {
    // The 64-bit edition names itself, asks for the start notification, and keeps its access lock.
    EXPECT_EQ(d["plugin"]["name"], "OrvanCC");
    EXPECT_EQ(d["plugin"]["notifiers"][0]["name"], "OrvanCC App Started Notifier");
    ASSERT_EQ(MessagesOf(d, "AI Notifier", "AI Notify").size(), 1u);
    EXPECT_EQ(MessagesOf(d, "AI Notifier", "AI Notify")[0]["result"], 0);
    EXPECT_EQ(d["plugin"]["accessLocks"], 1);
    EXPECT_EQ(d["plugin"]["pipl"]["properties"].size(), 4u);
    EXPECT_EQ(d["plugin"]["pipl"]["name"], "Markwell");
  }
  EXPECT_EQ(d["dialogs"], json::array());
}

TEST(Lifecycle, UnloadAndReloadKeepTheMenuHandles) {
  // The 64-bit edition locks itself in; the host is told to unload it anyway to see the object kept.
  HostRun run = RunHost({"--ignore-access-lock", "--cycle", "--cycle", "--run", ThisEdition().marks}, &kOneObject);
  const json& d = run.dump;
  ASSERT_EQ(MessagesOf(d, "SP Access", "Unload").size(), 2u);
  for (const json& m : MessagesOf(d, "SP Access", "Unload")) EXPECT_EQ(m["result"], 0);
  for (const json& m : MessagesOf(d, "SP Access", "Reload")) EXPECT_EQ(m["result"], 0);
  ASSERT_EQ(MessagesOf(d, "AI Menu", "AI Go").size(), 1u);
  EXPECT_EQ(MessagesOf(d, "AI Menu", "AI Go")[0]["result"], 0);
  EXPECT_EQ(PathsOf(LayerOf(d, "Regmark"), "oval").size(), 4u) << "the command after reload was not recognised";
  EXPECT_EQ(d["plugin"]["globalsSet"], false);
  EXPECT_EQ(d["host"]["blocks"], json::array());
  // Each load lands elsewhere: the object kept across the reload must not lean on the old code.
  const json& at = d["plugin"]["loadAddresses"];
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NE(at[0], at[1]);
  EXPECT_NE(at[1], at[2]);
  EXPECT_NE(at[0], at[2]);
}

// The acquisition lists, in order and with their versions; three suites appear twice in the
// 64-bit edition's own list.
const std::vector<std::string> kCcSuites = {
    "SP Access Suite 3", "SP Plug-ins Suite 4", "AI Notifier Suite 4", "AI Context Suite 7", "AI User Suite 11",
    "AI File Path Suite 4", "AI Folders Suite 5", "AI Matching Art Suite 7",
    "SP Blocks Suite 2", "AI Menu Suite 11", "AI Unicode String Suite 8", "AI Document Suite 14",
    "AI Document List Suite 8", "AI Action Manager Suite 5", "AI Draw Art Suite 11", "AI Shape Construction Suite 6",
    "AI Path Style Suite 13", "AI Real Math Suite 3", "AI Transform Art Suite 3", "AI Art Suite 17",
    "AI Layer Suite 13", "AI Path Style Suite 13", "AI Shape Construction Suite 6", "AI Real Math Suite 3",
    "AI Mask Flattener Suite 5", "AI Art Set Suite 8", "AI Mask Suite 5", "AI Art Style Suite 7",
    "AI Art Style Parser Suite 8", "AI Art Converter Suite 3"};
const std::vector<std::string> kCs1Suites = {
    "SP Blocks Suite 2", "SP Access Suite 3", "AI MdMemory Suite 1", "AI Art Suite 10", "AI User Suite 6",
    "AI Undo Suite 4", "AI Action Manager Suite 2", "AI Layer Suite 9", "AI Menu Suite 7", "ADM Basic Suite 2",
    "ADM Dialog Suite 5", "ADM Item Suite 7", "ADM Icon Suite 1", "AI Document Suite 8", "AI Document List Suite 2",
    "AI Matching Art Suite 5", "AI Draw Art Suite 6", "AI Shape Construction Suite 4", "AI Path Style Suite 5",
    "AI Real Math Suite 1", "AI Transform Art Suite 1", "AI Text Frame Suite 1"};

TEST(Lifecycle, AcquiresTheSuitesOfItsEditionInOrder) {
  HostRun run = RunHost({"--ignore-access-lock", "--cycle", "--run", ThisEdition().marks}, &kOneObject);
  const json& d = run.dump;
  const auto& expected = ThisEdition().cs1 ? kCs1Suites : kCcSuites;
  EXPECT_EQ(MessagesOf(d, "SP Interface", "Startup")[0]["acquired"], json(expected));
  // The 64-bit edition fetches its suites again on reload and keeps them; the 32-bit edition
  // fetches them around every message but unload and reload.
  ASSERT_EQ(MessagesOf(d, "SP Access", "Reload").size(), 1u);
  EXPECT_EQ(MessagesOf(d, "SP Access", "Reload")[0]["acquired"], ThisEdition().cs1 ? json::array() : json(expected));
  ASSERT_EQ(MessagesOf(d, "AI Menu", "AI Go").size(), 1u);
  EXPECT_EQ(MessagesOf(d, "AI Menu", "AI Go")[0]["acquired"], ThisEdition().cs1 ? json(expected) : json::array());
}

TEST(Lifecycle, AccessLockKeepsThe64BitEditionLoaded) {
  HostRun run = RunHost({"--cycle", "--run", ThisEdition().marks}, &kOneObject);
  const auto unload = MessagesOf(run.dump, "SP Access", "Unload");
  ASSERT_EQ(unload.size(), 1u);
  EXPECT_EQ(unload[0]["sent"], !!ThisEdition().cs1);
  EXPECT_EQ(PathsOf(LayerOf(run.dump, "Regmark"), "oval").size(), 4u);
}

struct Other {
  const char* name;
  const char* caller;
  const char* selector;
  const char* detail = "";  // the menu item's text or the notification type
};

class OtherMessages : public ::testing::TestWithParam<Other> {};

TEST_P(OtherMessages, AreAnsweredZero) {
  // The maker's other plug-in, with a group of its own, brings a menu item that is not this one's.
  HostRun run = RunHost({"--other-plugin-group", "Other Orvan Group", "--send",
                         std::string(GetParam().caller) + ":" + GetParam().selector + ":" + GetParam().detail},
                        &kOneObject);
  std::vector<json> sent;  // not the host's own start notification
  for (const json& m : MessagesOf(run.dump, GetParam().caller, GetParam().selector))
    if (m["detail"] == GetParam().detail) sent.push_back(m);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["sent"], true);
  EXPECT_EQ(sent[0]["result"], 0);
  EXPECT_EQ(run.dump["dialogs"], json::array());
  EXPECT_TRUE(LayerOf(run.dump, "Regmark").is_null());
}

INSTANTIATE_TEST_SUITE_P(Dispatch, OtherMessages,
                         ::testing::Values(Other{"ToolMouseDown", "AI Tool", "AI Mouse Down"},
                                           Other{"PropertiesAcquire", "SP Properties", "Acquire"},
                                           Other{"Purge", "SP Cache", "Plug-in Purge"},
                                           Other{"UnknownCaller", "Nobody", "Anything"},
                                           Other{"ActionManager", "Action Manager", "Do Action"},
                                           Other{"MenuGoForAnotherPluginsItem", "AI Menu", "AI Go",
                                                 "Other Orvan Command"},
                                           Other{"MenuGoWithoutItem", "AI Menu", "AI Go"},
                                           Other{"NotifyOfAnotherType", "AI Notifier", "AI Notify",
                                                 "AI Document Changed Notifier"}),
                         CaseName());

struct StartupFailure {
  const char* name;
  const char* ccFailure;
  const char* cs1Failure;
  const char* code;
};

class FailedStartup : public ::testing::TestWithParam<StartupFailure> {};

TEST_P(FailedStartup, CleansUpAndTheCommandsAreGone) {
  const char* failure = ThisEdition().cs1 ? GetParam().cs1Failure : GetParam().ccFailure;
  HostRun run = RunHost({"--fail", failure, "--run", ThisEdition().marks}, &kOneObject);
  const json& d = run.dump;
  EXPECT_EQ(MessagesOf(d, "SP Interface", "Startup")[0]["resultText"], GetParam().code);
  EXPECT_EQ(d["plugin"]["running"], false);
  EXPECT_EQ(d["plugin"]["globalsSet"], false);
  EXPECT_EQ(d["host"]["blocks"], json::array());
  EXPECT_EQ(MessagesOf(d, "AI Menu", "AI Go")[0]["sent"], false);
  EXPECT_EQ(MessagesOf(d, "SP Interface", "Shutdown").size(), 0u);
}

// The first item added is the separator probe, refused by a host without the group; the second
// is the submenu item. The submenu item's automatic enabling is not checked; the first command's is.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedStartup,
    ::testing::Values(
        StartupFailure{"SubmenuItemRefused", "AI Menu Suite.AddMenuItem@2=PARM", "AI Menu Suite.AddMenuItem@2=PARM",
                       "PARM"},
        StartupFailure{"CommandEnablingRefused", "AI Menu Suite.UpdateMenuItemAutomatically@2=PARM",
                       "AI Menu Suite.UpdateMenuItemAutomatically@2=PARM", "PARM"},
        StartupFailure{"MenuTextUnavailable", "AI Unicode String Suite.FromUTF8@1=MEM!",
                       "ADM Basic Suite.GetIndexString@1=MEM!", "MEM!"}),
    CaseName());

struct SuiteFailure {
  const char* name;
  const char* ccArgs[2];
  const char* cs1Args[2];
  const char* code;
  std::vector<std::string> cs1Texts;  // the first text of each dialog the 32-bit edition shows
};

class SuiteRefused : public ::testing::TestWithParam<SuiteFailure> {};

TEST_P(SuiteRefused, StopsStartup) {
  const auto& args = ThisEdition().cs1 ? GetParam().cs1Args : GetParam().ccArgs;
  HostRun run = RunHost({args[0], args[1]}, &kOneObject);
  const json& d = run.dump;
  EXPECT_EQ(MessagesOf(d, "SP Interface", "Startup")[0]["resultText"], GetParam().code);
  EXPECT_EQ(d["plugin"]["running"], false);
  if (!ThisEdition().cs1) {
    EXPECT_EQ(d["dialogs"], json::array());
    return;
  }
  std::vector<std::string> texts;
  for (const json& dialog : d["dialogs"]) texts.push_back(dialog["texts"][0]);
  EXPECT_EQ(texts, GetParam().cs1Texts);
}

// Acquired after the dialog manager's basic suite, a refused suite is named in its alert; S!Fd
// itself shows no error dialog, any other code does, once the dialog suites are held. 1394689636
// is S!Fd in decimal; the 14th suite of the 32-bit edition is "AI Document Suite" 8, the 21st of
// the 64-bit edition "AI Layer Suite" 13.
INSTANTIATE_TEST_SUITE_P(
    Acquisition, SuiteRefused,
    ::testing::Values(
        SuiteFailure{"NotOffered", {"--withhold", "AI Layer Suite@13"}, {"--withhold", "AI Document Suite@8"}, "S!Fd",
                     {"Error: 1394689636, suite: AI Document Suite, version: 8!"}},
        SuiteFailure{"OutOfMemory", {"--fail", "SP Basic Suite.AcquireSuite@21=-108"},
                     {"--fail", "SP Basic Suite.AcquireSuite@14=-108"}, "-108",
                     {"Error: -108, suite: AI Document Suite, version: 8!",
                      "The filter cannot complete because there isn't enough memory (RAM) available."}},
        SuiteFailure{"BeforeTheDialogManager", {"--fail", "SP Basic Suite.AcquireSuite@3=-108"},
                     {"--fail", "SP Basic Suite.AcquireSuite@3=-108"}, "-108", {}}),
    CaseName());

TEST(Menus, AloneTheSubmenuHangsFromExportDocumentWithoutSeparator) {
  HostRun run = RunHost({}, &kOneObject);
  const auto& e = ThisEdition();
  const json& exportGroup = Group(run.dump, "Export Document");
  ASSERT_EQ(exportGroup["items"].size(), 1u);
  EXPECT_EQ(exportGroup["items"][0]["text"], e.submenuText);
  EXPECT_EQ(exportGroup["items"][0]["automatic"], true);
  const json& group = Group(run.dump, e.group);
  EXPECT_EQ(group["parent"], e.submenuText);
  EXPECT_EQ(Texts(group), (std::vector<std::string>{e.marks, e.marksWithSquares}));
}

TEST(Menus, WithTheGroupOfAnotherPluginTheCommandsFollowASeparator) {
  HostRun run = RunHost({"--other-plugin-group", ThisEdition().group}, &kOneObject);
  const auto& e = ThisEdition();
  const json& exportGroup = Group(run.dump, "Export Document");
  ASSERT_EQ(exportGroup["items"].size(), 1u) << "a second submenu item was added";
  EXPECT_EQ(exportGroup["items"][0]["owner"], "Other Orvan plug-in");
  const json& group = Group(run.dump, e.group);
  EXPECT_EQ(Texts(group), (std::vector<std::string>{"Other Orvan Command", "-", e.marks, e.marksWithSquares}));
  EXPECT_EQ(group["items"][1]["separator"], true);
}

struct EnablingCase {
  const char* name;
  json artwork;
  bool enabled;
};

class Enabling : public ::testing::TestWithParam<EnablingCase> {};

TEST_P(Enabling, FollowsWhetherTheDocumentHoldsAnyObject) {
  HostRun run = RunHost({"--run", ThisEdition().marks}, &GetParam().artwork);
  for (const json& item : Group(run.dump, ThisEdition().group)["items"]) EXPECT_EQ(item["enabled"], GetParam().enabled);
  const auto go = MessagesOf(run.dump, "AI Menu", "AI Go");
  ASSERT_EQ(go.size(), 1u);
  EXPECT_EQ(go[0]["sent"], GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, Enabling,
    ::testing::Values(EnablingCase{"Empty", EmptyDocument(), false},
                      EnablingCase{"OneUnselectedObject", kOneObject, true},
                      EnablingCase{"ObjectOnLockedHiddenLayer", json::parse(R"({"layers": [{"title": "Locked",
                          "editable": false, "visible": false, "art": [{"kind": "oval", "bounds": [0, 10, 10, 0]}]}]})"),
                                   true}),
    CaseName());

#ifndef _WIN64
// The 32-bit build of the MarkwellCC sources, one of the files the installer copies, works too.
TEST(Lifecycle, ThirtyTwoBitBuildOfTheCcSourcesDrawsTheFrame) {
  HostRun run = RunHost({"--plugin", orvan::test::programFolder() + "\\adobe\\MarkwellCC.aip", "--run",
                         "Add Cutrix Pro Registration Marks"},
                        &kOneObject);
  EXPECT_EQ(MessagesOf(run.dump, "AI Menu", "AI Go")[0]["result"], 0);
  EXPECT_EQ(PathsOf(LayerOf(run.dump, "Regmark"), "oval").size(), 4u);
}
#endif
