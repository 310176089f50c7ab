// The template, PDF and palette commands of Tablebar.cpg in the simulated CorelDRAW, with the
// home folder in the registry views a setup program writes, and real save dialogs.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "corel_station.h"
#include "registry_sandbox.h"

namespace orvan::corel::test {
namespace {

using nlohmann::json;
using orvan::test::RegistrySandbox;
using orvan::test::RegView;

const char* kHomeKey = "SOFTWARE\\Orvan\\Cutbench";
const char* kPalette = R"(<?xml version="1.0"?><palette guid="x" name="Q"><colors><page><color cs="CMYK" tints="0,0,0,1" name="K"/></page></colors></palette>)";

std::string SpecialFolder(int csidl) {
  char path[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

class CorelCommands : public ::testing::Test {
protected:
  void SetUp() override {
    for (RegView v : {RegView::Bits64, RegView::Bits32}) RegistrySandbox::removeTree(HKEY_LOCAL_MACHINE, kHomeKey, v);
  }
  // The home folder with the template and both palettes below it.
  std::string Home(RegView view = RegView::Bits64, const char* valueName = "HomeDir") {
    const std::string home = station.tree().folder("Home");
    station.tree().file("Home\\Templates\\Orvan_Q_Series.cdt", Artwork({Rectangle(0, 0, 10, 10)}).dump());
    station.tree().file("Home\\Corel\\Q_series.xml", kPalette);
    station.tree().file("Home\\Corel\\Q_series_CutContour.xml", kPalette);
    registry.setString(HKEY_LOCAL_MACHINE, kHomeKey, valueName, home, view);
    return home;
  }
  // The shared data folder of CorelDRAW 2018 and later with both palettes; removed at the end.
  std::string SharedPalettes() {
    sharedFolder_ = SpecialFolder(CSIDL_COMMON_APPDATA) + "\\Orvan Palettes";
    orvan::test::FolderTree::removeAll(sharedFolder_);
    orvan::test::FolderTree::writeFile(sharedFolder_ + "\\Corel\\Q_series.xml", kPalette);
    orvan::test::FolderTree::writeFile(sharedFolder_ + "\\Corel\\Q_series_CutContour.xml", kPalette);
    return sharedFolder_;
  }
  // The palette settings of product for version, with valueName naming a folder below the
  // documents folder that this test owns (made when asked); both products' settings of that
  // version are cleared first. Gives the folder's full path.
  std::string MyPalettes(long version, const char* product = "CorelDRAW", const char* valueName = "MyPalettes",
                         bool makeFolder = true) {
    const std::string scratch = "orvan-tests-" + std::to_string(GetCurrentProcessId());
    documentsScratch_ = SpecialFolder(CSIDL_PERSONAL) + "\\" + scratch;
    const std::string target = documentsScratch_ + "\\Palettes";
    if (makeFolder) orvan::test::FolderTree::makeFolders(target);
    const std::string corel = "SOFTWARE\\Corel\\", versionKey = "\\" + std::to_string(version) + ".0";
    for (const char* p : {"CorelDRAW", "Corel DESIGNER"}) RegistrySandbox::removeTree(HKEY_CURRENT_USER, corel + p + versionKey);
    registry.setString(HKEY_CURRENT_USER, corel + product + versionKey + "\\Draw\\Application Preferences\\Color Palettes",
                       valueName, scratch + "\\Palettes");
    return target;
  }
  void TearDown() override {
    if (!documentsScratch_.empty()) orvan::test::FolderTree::removeAll(documentsScratch_);
    if (!sharedFolder_.empty()) orvan::test::FolderTree::removeAll(sharedFolder_);
  }
  CorelStation station;
  RegistrySandbox registry;

private:
  std::string documentsScratch_, sharedFolder_;
};

struct HostVersionCase {
  const char* name;
  long version;
};

class CorelTemplate : public CorelCommands, public ::testing::WithParamInterface<HostVersionCase> {};

TEST_P(CorelTemplate, FromTheHomeFolderInThe32BitView) {
  const std::string home = Home(RegView::Bits32, "Homedir");
  const json dump = station.run({"--version", std::to_string(GetParam().version), "--event", "command:LoadNewTemplate"});
  EXPECT_EQ(dump["documentsFromTemplates"], json({home + "\\Templates\\Orvan_Q_Series.cdt"}));
  ASSERT_EQ(dump["documents"].size(), 1u);
  EXPECT_EQ(dump["documents"][0]["template"], home + "\\Templates\\Orvan_Q_Series.cdt");
  EXPECT_EQ(dump["documents"][0]["pages"][0]["layers"][0]["shapes"].size(), 1u) << "graphics included";
  EXPECT_TRUE(dump["dialogs"].empty());
}

INSTANTIATE_TEST_SUITE_P(Versions, CorelTemplate,
                         ::testing::Values(HostVersionCase{"V2022", 24}, HostVersionCase{"V2024", 25},
                                           HostVersionCase{"V2025", 26}),
                         CaseName());

struct NotInstalledCase {
  const char* name;
  int valueLength;  // bytes without the terminating zero; -1: no value
  // The key the plug-in opens first exists without the value, while the view it tries next holds
  // a good one: the first key found is the one read.
  bool keyWithoutValue = false;
};

// The view the plug-in opens the home key in first (its own), and the other one.
constexpr RegView kOtherView = sizeof(void*) == 8 ? RegView::Bits32 : RegView::Bits64;

class CorelTemplateRefused : public CorelCommands, public ::testing::WithParamInterface<NotInstalledCase> {};

TEST_P(CorelTemplateRefused, SaysNotInstalledAndMakesNoDocument) {
  if (GetParam().valueLength >= 0)
    registry.setString(HKEY_LOCAL_MACHINE, kHomeKey, "Homedir", "C:\\" + std::string(size_t(GetParam().valueLength) - 3, 'h'),
                       RegView::Bits64);
  if (GetParam().keyWithoutValue) {
    registry.setString(HKEY_LOCAL_MACHINE, kHomeKey, "Version", "1.0", RegView::Own);
    Home(kOtherView, "Homedir");
  }
  const json dump = station.run({"--event", "command:LoadNewTemplate"});
  const auto errors = Dialogs(dump, "Error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["texts"][0], "Orvan Cutbench is not installed");
  const auto calls = DialogCalls(dump, "Error");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["owner"], "main");
  EXPECT_EQ(calls[0]["style"], MB_OK | MB_ICONERROR);
  EXPECT_TRUE(dump["documentsFromTemplates"].empty());
  EXPECT_TRUE(dump["documents"].empty());
}

INSTANTIATE_TEST_SUITE_P(Home, CorelTemplateRefused,
                         ::testing::Values(NotInstalledCase{"NoKey", -1}, NotInstalledCase{"Value281Bytes", 280},
                                           NotInstalledCase{"TemplatePathTooLong", 260},
                                           NotInstalledCase{"KeyWithoutValueInTheFirstView", -1, true}),
                         CaseName());

TEST_F(CorelCommands, HomeFolderExampleGivesTheTemplatePath) {
  const std::string home = "C:\\Orvan\\Cutbench";
  orvan::test::FolderTree::writeFile(home + "\\Templates\\Orvan_Q_Series.cdt", "CorelDRAW template");
  registry.setString(HKEY_LOCAL_MACHINE, kHomeKey, "Homedir", home, RegView::Bits64);
  const json dump = station.run({"--event", "command:LoadNewTemplate"});
  orvan::test::FolderTree::removeAll("C:\\Orvan");
  EXPECT_EQ(dump["documentsFromTemplates"], json({"C:\\Orvan\\Cutbench\\Templates\\Orvan_Q_Series.cdt"}));
  EXPECT_EQ(dump["documents"].size(), 1u);
}

TEST_F(CorelCommands, PalettePathBeyondTheBufferIsRefusedNotCut) {
  registry.setString(HKEY_LOCAL_MACHINE, kHomeKey, "HomeDir", "C:\\" + std::string(265, 'p'), RegView::Bits64);
  const json dump = station.run({"--version", "16", "--event", "started"});
  const auto errors = Dialogs(dump, "Error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["texts"][0], "Orvan Cutbench is not correctly installed");
  EXPECT_TRUE(dump["palettesOpened"].empty());
  EXPECT_TRUE(dump["palettesRefused"].empty()) << "no cut path reaches the host";
}

TEST_F(CorelCommands, MissingTemplateShowsTheHostError) {
  Home(RegView::Bits64, "Homedir");
  DeleteFileA(station.tree().path("Home\\Templates\\Orvan_Q_Series.cdt").c_str());
  const json dump = station.run({"--event", "command:LoadNewTemplate"});
  const auto errors = Dialogs(dump, "Error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0]["texts"][0].get<std::string>().find("Orvan_Q_Series.cdt"), std::string::npos);
  EXPECT_TRUE(dump["documents"].empty());
}

struct PdfCase {
  const char* name;
  std::string typed;     // relative to the tree; "cancel" to cancel
  std::string written;   // relative to the tree; "" when nothing is written
  bool existing;
  long version = 24;     // the host's major version
};

class CorelPublishPdf : public CorelCommands, public ::testing::WithParamInterface<PdfCase> {};

TEST_P(CorelPublishPdf, WritesWhatTheUserChose) {
  const auto& c = GetParam();
  if (c.existing) station.tree().file(c.written, "old content");
  const std::string typed = c.typed == "cancel" ? c.typed : station.tree().path(c.typed);
  const json dump = station.run({"--version", std::to_string(c.version), "--doc",
                                 station.artwork(Artwork({Rectangle(20, 20, 100, 50)})), "--save-as", typed, "--event",
                                 "command:PublishToPDF"});
  ASSERT_EQ(dump["dialogs"].size(), 1u) << dump["dialogs"].dump();
  const json& dialog = dump["dialogs"][0];
  EXPECT_EQ(dialog["caption"], "Publish to PDF");
  const auto asked = DialogCalls(dump, "Publish to PDF");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["kind"], "save");
  EXPECT_EQ(asked[0]["owner"], "active") << "owned by the application's active window";
  EXPECT_EQ(asked[0]["filter"], json({"PDF - Portable Document Format (*.pdf)", "*.pdf"}));
  EXPECT_EQ(asked[0]["filterIndex"], 1);
  EXPECT_EQ(asked[0]["maxFile"], 280);
  EXPECT_EQ(asked[0]["initialFile"], "");
  EXPECT_EQ(asked[0]["defaultExtension"], "pdf");
  // A save dialog cannot demand an existing file (Windows would refuse every new name): the
  // folder must exist, and an existing file is replaced without a question.
  EXPECT_EQ(asked[0]["style"], OFN_PATHMUSTEXIST);
  if (c.written.empty()) {
    EXPECT_TRUE(dump["pdfsPublished"].empty());
    return;
  }
  EXPECT_EQ(dump["pdfsPublished"], json({station.tree().path(c.written)}));
  const std::string pdf = station.tree().read(c.written);
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Names, CorelPublishPdf,
                         ::testing::Values(PdfCase{"Cancel", "cancel", "", false},
                                           PdfCase{"TypedWithoutExtension", "proof", "proof.pdf", false},
                                           PdfCase{"NewFileWithExtension", "new.pdf", "new.pdf", false},
                                           PdfCase{"ExistingFileReplacedWithoutQuestion", "old.pdf", "old.pdf", true},
                                           PdfCase{"TypedWithoutExtensionIn2024", "proof", "proof.pdf", false, 25},
                                           PdfCase{"NewFileWithExtensionIn2025", "new.pdf", "new.pdf", false, 26}),
                         CaseName());

// A document command chosen while no document is open (the host asked for its state before the
// document was closed): one error owned by the main window, nothing asked, made or published.
class CorelCommandWithoutDocument : public CorelCommands, public ::testing::WithParamInterface<const char*> {};

TEST_P(CorelCommandWithoutDocument, IsRefusedWithOneError) {
  const json dump = station.run({"--doc", station.artwork(Artwork({Rectangle(0, 0, 100, 50)})), "--save-as",
                                 station.tree().path("out.pdf"), "--event", "selection", "--event", "closed",
                                 "--event", std::string("command:") + GetParam()});
  EXPECT_EQ(dump["session"]["events"][2]["results"][0], HexCode(S_OK));
  const auto calls = DialogCalls(dump, "Error");
  ASSERT_EQ(calls.size(), 1u) << dump["dialogCalls"].dump();
  EXPECT_EQ(calls[0]["owner"], "main");
  EXPECT_EQ(dump["dialogCalls"].size(), 1u) << "no save dialog";
  EXPECT_TRUE(dump["pdfsPublished"].empty());
  EXPECT_EQ(dump["documents"].size(), 1u);
  EXPECT_TRUE(dump["documents"][0]["commandGroups"].empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, CorelCommandWithoutDocument,
                         ::testing::Values("SetCutrixMarkers", "SetCutrixMarkersAndSquares", "PublishToPDF"),
                         [](const auto& info) { return std::string(info.param); });

// ---------------------------------------------------------------------------------------------
// Palettes at start-up

TEST_F(CorelCommands, X4OpensNothingButStillNeedsTheHomeFolder) {
  Home();
  json dump = station.run({"--version", "14", "--event", "started"});
  EXPECT_TRUE(dump["palettesOpened"].empty());
  EXPECT_TRUE(dump["dialogs"].empty());
  RegistrySandbox::removeTree(HKEY_LOCAL_MACHINE, kHomeKey, RegView::Bits64);
  dump = station.run({"--version", "14", "--event", "started"});
  const auto errors = Dialogs(dump, "Error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["texts"][0], "Please install Orvan Cutbench to use Q series palettes");
}

TEST_F(CorelCommands, X6OpensBothFromTheHomeFolderInOrder) {
  const std::string home = Home();
  const json dump = station.run({"--version", "16", "--event", "started"});
  EXPECT_EQ(dump["palettesOpened"], json({home + "\\Corel\\Q_series.xml", home + "\\Corel\\Q_series_CutContour.xml"}));
  EXPECT_TRUE(dump["dialogs"].empty());
}

TEST_F(CorelCommands, FirstPaletteMissingShowsOneMessageAndStops) {
  const std::string home = Home();
  DeleteFileA((home + "\\Corel\\Q_series.xml").c_str());
  const json dump = station.run({"--version", "15", "--event", "started"});
  const auto errors = Dialogs(dump, "Error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["texts"][0], "Please install Orvan Cutbench. Can't find Q series palette");
  EXPECT_TRUE(dump["palettesOpened"].empty());
  EXPECT_EQ(dump["palettesRefused"], json({home + "\\Corel\\Q_series.xml"}));
}

TEST_F(CorelCommands, MalformedPaletteIsRefusedByTheHost) {
  const std::string home = Home();
  station.tree().file("Home\\Corel\\Q_series_CutContour.xml", "<palette><colors></palette>");
  const json dump = station.run({"--version", "16", "--event", "started"});
  EXPECT_EQ(dump["palettesOpened"].size(), 1u);
  EXPECT_EQ(Dialogs(dump, "Error").size(), 1u);
}

TEST_F(CorelCommands, V2022OpensFromTheSharedDataFolder) {
  Home();
  const std::string shared = SharedPalettes();
  const json dump = station.run({"--version", "24", "--event", "started"});
  EXPECT_EQ(dump["palettesOpened"], json({shared + "\\Corel\\Q_series.xml", shared + "\\Corel\\Q_series_CutContour.xml"}));
  EXPECT_TRUE(dump["dialogs"].empty());
}

struct PaletteCopyCase {
  const char* name;
  const char* product;
  long version;
};

class CorelPaletteCopies : public CorelCommands, public ::testing::WithParamInterface<PaletteCopyCase> {};

TEST_P(CorelPaletteCopies, X8CopiesIntoMyPalettesAndOpensTheCopies) {
  Home();
  const std::string target = MyPalettes(GetParam().version, GetParam().product);
  const json dump = station.run({"--version", std::to_string(GetParam().version), "--event", "started"});
  EXPECT_EQ(dump["palettesOpened"], json({target + "\\Q_series.xml", target + "\\Q_series_CutContour.xml"}));
  EXPECT_TRUE(dump["dialogs"].empty());
}

INSTANTIATE_TEST_SUITE_P(Products, CorelPaletteCopies,
                         ::testing::Values(PaletteCopyCase{"CorelDRAW", "CorelDRAW", 18},
                                           PaletteCopyCase{"CorelDESIGNER", "Corel DESIGNER", 18},
                                           PaletteCopyCase{"X7", "CorelDRAW", 17},
                                           PaletteCopyCase{"V2017", "CorelDRAW", 19}),
                         CaseName());

// The versions at the edges of the copy range, and the newest, open the files where they lie, or nothing at all.
struct PaletteSourceCase {
  const char* name;
  long version;
  bool fromSharedFolder;  // false: nothing is opened
};

class CorelPaletteSource : public CorelCommands, public ::testing::WithParamInterface<PaletteSourceCase> {};

TEST_P(CorelPaletteSource, OpensWhereTheVersionKeepsThem) {
  Home();
  const std::string shared = SharedPalettes();
  const json dump = station.run({"--version", std::to_string(GetParam().version), "--event", "started"});
  const json expected = GetParam().fromSharedFolder
                            ? json({shared + "\\Corel\\Q_series.xml", shared + "\\Corel\\Q_series_CutContour.xml"})
                            : json::array();
  EXPECT_EQ(dump["palettesOpened"], expected);
  EXPECT_TRUE(dump["dialogs"].empty());
}

INSTANTIATE_TEST_SUITE_P(Versions, CorelPaletteSource,
                         ::testing::Values(PaletteSourceCase{"X3", 13, false}, PaletteSourceCase{"V2018", 20, true},
                                           PaletteSourceCase{"V2024", 25, true}, PaletteSourceCase{"V2025", 26, true}),
                         CaseName());

enum class PaletteSetup { NoMyPalettesValue, NoPaletteFolder, SecondFileMissing, HomeKeyWithoutValue };

struct PaletteFailureCase {
  const char* name;
  long version;
  PaletteSetup setup;
  const char* message;
  size_t opened;
};

class CorelPaletteFailure : public CorelCommands, public ::testing::WithParamInterface<PaletteFailureCase> {};

TEST_P(CorelPaletteFailure, ShowsOneErrorOwnedByTheMainWindowAndStops) {
  const auto& c = GetParam();
  switch (c.setup) {
    case PaletteSetup::NoMyPalettesValue:
      Home();
      MyPalettes(c.version, "CorelDRAW", "PaletteFolder");
      break;
    case PaletteSetup::NoPaletteFolder:
      Home();
      MyPalettes(c.version, "CorelDRAW", "MyPalettes", false);
      break;
    case PaletteSetup::SecondFileMissing:
      DeleteFileA((Home() + "\\Corel\\Q_series_CutContour.xml").c_str());
      MyPalettes(c.version);
      break;
    case PaletteSetup::HomeKeyWithoutValue:
      registry.setString(HKEY_LOCAL_MACHINE, kHomeKey, "Version", "1.0", RegView::Own);
      Home(kOtherView);
      break;
  }
  const json dump = station.run({"--version", std::to_string(c.version), "--event", "started"});
  const auto calls = DialogCalls(dump, "Error");
  ASSERT_EQ(calls.size(), 1u) << dump["dialogCalls"].dump();
  EXPECT_EQ(calls[0]["text"], c.message);
  EXPECT_EQ(calls[0]["owner"], "main");
  EXPECT_EQ(dump["palettesOpened"].size(), c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CorelPaletteFailure,
    ::testing::Values(
        PaletteFailureCase{"MyPalettesMissing", 18, PaletteSetup::NoMyPalettesValue, "CorelDRAW is not correctly installed", 0},
        PaletteFailureCase{"CopyIntoAMissingFolder", 17, PaletteSetup::NoPaletteFolder,
                           "Failed to copy Q series palette to My Palletes", 0},
        PaletteFailureCase{"SecondCopyFails", 19, PaletteSetup::SecondFileMissing,
                           "Failed to copy Q series palette to My Palletes", 1},
        PaletteFailureCase{"HomeKeyWithoutValue", 16, PaletteSetup::HomeKeyWithoutValue,
                           "Orvan Cutbench is not correctly installed", 0}),
    CaseName());

TEST_F(CorelCommands, X8WithoutPaletteSettingsAsksForAProperInstallation) {
  Home();
  for (const char* product : {"CorelDRAW", "Corel DESIGNER"})
    RegistrySandbox::removeTree(HKEY_CURRENT_USER, std::string("SOFTWARE\\Corel\\") + product + "\\19.0");
  const json dump = station.run({"--version", "19", "--event", "started"});
  const auto errors = Dialogs(dump, "Error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["texts"][0], "Please install CorelDRAW properly, to use Q series palettes");
}

}  // namespace
}  // namespace orvan::corel::test
