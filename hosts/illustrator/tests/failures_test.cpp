// Host failures during the mark commands: warnings, the codes that reach the host, and the
// 32-bit edition's error dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include "host_run.h"

using namespace orvan::aitest;

namespace {
const json kArtwork = BoxArtwork(0, 100, 200, 0);
}

struct MissingLayer {
  const char* name;
  bool squares;
  const char* failure;  // the title lookup that finds nothing, or what else leaves nothing to draw around
  const char* text;
};

class LayerNotFound : public ::testing::TestWithParam<MissingLayer> {};

TEST_P(LayerNotFound, WarnsAndAnswersZero) {
  const auto& e = ThisEdition();
  HostRun run = RunHost({"--fail", GetParam().failure, "--run", GetParam().squares ? e.marksWithSquares : e.marks},
                        &kArtwork);
  const auto go = MessagesOf(run.dump, "AI Menu", "AI Go");
  ASSERT_EQ(go.size(), 1u);
  EXPECT_EQ(go[0]["result"], 0);
  ASSERT_EQ(go[0]["dialogs"].size(), 1u);
  const json& box = go[0]["dialogs"][0];
  EXPECT_EQ(box["caption"], "Warning");
  EXPECT_EQ(box["texts"], json({GetParam().text}));
  EXPECT_EQ(box["buttons"], json({"OK"}));
  EXPECT_EQ(box["answer"], "OK");
  if (GetParam().squares) {
    // What was made before the warning stays: the new "Regmark" layer, empty and locked.
    const json& regmark = LayerOf(run.dump, "Regmark");
    ASSERT_TRUE(regmark.is_object());
    EXPECT_EQ(regmark["editable"], false);
    EXPECT_TRUE(PathsOf(regmark).empty());
  }
}

// Each layer is looked up twice: once to delete an earlier one, once after it was made. An artwork
// that is selected but whose size the host will not tell leaves no box either; the warning says so
// rather than that nothing could be selected.
INSTANTIATE_TEST_SUITE_P(
    Layers, LayerNotFound,
    ::testing::Values(MissingLayer{"Regmark", false, "AI Layer Suite.GetLayerByTitle@2=NULL",
                                   "Could not add layer \"Regmark\"!"},
                      MissingLayer{"CutOutSquares", true, "AI Layer Suite.GetLayerByTitle@4=NULL",
                                   "Could not add layer \"Cut Out Regmark\"!"},
                      MissingLayer{"BoundsRefusedAtFirstObject", false, "AI Art Suite.GetArtBounds@1=CANT",
                                   "Could not add registration marks: the size of the artwork could not be measured."}),
    CaseName());

namespace {
bool HasMarkStyle(const json& path) {
  return path["fill"]["on"] == true && path["fill"]["cmyk"] == json({0.0, 0.0, 0.0, 1.0}) &&
         path["stroke"]["on"] == false;
}
}  // namespace

struct StyleFailure {
  const char* name;
  const char* failure;
  const char* code;
  std::size_t paths;  // in "Regmark"
  bool reported;      // the 32-bit edition shows the code in its error dialog
};

class StyleNotSet : public ::testing::TestWithParam<StyleFailure> {};

// The third shape keeps the host's style either way.
TEST_P(StyleNotSet, LeavesTheHostsStyleOnThatShape) {
  HostRun run = RunHost({"--fail", GetParam().failure, "--run", ThisEdition().marks}, &kArtwork);
  const auto go = MessagesOf(run.dump, "AI Menu", "AI Go");
  ASSERT_EQ(go.size(), 1u);
  EXPECT_EQ(go[0]["resultText"], GetParam().code);
  const auto paths = PathsOf(LayerOf(run.dump, "Regmark"));
  EXPECT_EQ(paths.size(), GetParam().paths);
  EXPECT_EQ(std::count_if(paths.begin(), paths.end(), [](const json& p) { return !HasMarkStyle(p); }), 1);
  if (ThisEdition().cs1 && GetParam().reported) {
    ASSERT_EQ(go[0]["dialogs"].size(), 1u);
    EXPECT_EQ(go[0]["dialogs"][0]["texts"],
              json({"The filter cannot complete because of an unknown error.", "CANT"}));
  } else {
    EXPECT_EQ(go[0]["dialogs"], json::array());
  }
}

// A refused write ends the command after two styled shapes and the third; a refused read is no
// error and the frame is drawn whole.
INSTANTIATE_TEST_SUITE_P(
    Styles, StyleNotSet,
    ::testing::Values(
        StyleFailure{"WriteEndsTheCommandWithCant", "AI Path Style Suite.SetPathStyle@3=PARM", "CANT", 3, true},
        StyleFailure{"ReadIsPassedOver", "AI Path Style Suite.GetPathStyle@3=CANT", "0", 6, false}),
    CaseName());

namespace {
// The document after an earlier run with squares: its two layers, locked, above the artwork, each
// with one shape of its own where the new frame puts nothing.
json EarlierRun() {
  const json bounds = {Pt(300), Pt(305), Pt(305), Pt(300)};
  json doc = kArtwork;
  auto& layers = doc["layers"];
  layers.insert(layers.begin(), json{{"title", "Regmark"},
                                     {"editable", false},
                                     {"art", {{{"kind", "oval"}, {"bounds", bounds}}}}});
  layers.insert(layers.begin(), json{{"title", "Cut Out Squares"},
                                     {"editable", false},
                                     {"art", {{{"kind", "rectangle"}, {"bounds", bounds}}}}});
  doc["current"] = "Artwork";
  return doc;
}
}  // namespace

struct Interruption {
  const char* name;
  const char* failure;
  bool squares;
  const char* code;
  std::size_t regmarkOvals;    // everything on "Regmark": the marks drawn so far, or the earlier one
  std::size_t squaresShapes;   // everything on "Cut Out Squares"
  bool regmarkEditable, squaresEditable;
  const char* current;
};

class Interrupted : public ::testing::TestWithParam<Interruption> {};

TEST_P(Interrupted, EndsWithTheHostsCodeAndKeepsWhatWasDrawn) {
  const Interruption& p = GetParam();
  const json artwork = EarlierRun();
  const auto& e = ThisEdition();
  HostRun run = RunHost({"--fail", p.failure, "--run", p.squares ? e.marksWithSquares : e.marks}, &artwork);
  const json& d = run.dump;
  const auto go = MessagesOf(d, "AI Menu", "AI Go");
  ASSERT_EQ(go.size(), 1u);
  EXPECT_EQ(go[0]["resultText"], p.code);
  EXPECT_EQ(go[0]["dialogs"].size(), ThisEdition().cs1 ? 1u : 0u);
  EXPECT_EQ(LayersTitled(d, "Regmark"), 1);
  EXPECT_EQ(LayersTitled(d, "Cut Out Squares"), 1);
  const json& regmark = LayerOf(d, "Regmark");
  EXPECT_EQ(PathsOf(regmark).size(), p.regmarkOvals);
  EXPECT_EQ(PathsOf(regmark, "oval").size(), p.regmarkOvals);
  EXPECT_EQ(regmark["editable"], p.regmarkEditable);
  const json& squares = LayerOf(d, "Cut Out Squares");
  EXPECT_EQ(PathsOf(squares).size(), p.squaresShapes);
  EXPECT_EQ(squares["editable"], p.squaresEditable);
  EXPECT_EQ(d["currentLayer"], p.current);
}

// Layers stay unlocked and the current layer is not restored. Calls counted for the 200 x 100 mm
// artwork: SetCurrentLayer 1 (and 2) makes the new layers, then each column, with squares each
// squares step, and the triangle switch again; SetInsertionPoint follows each switch but the first.
// An earlier layer that cannot be deleted ends the command before anything is drawn into it.
INSTANTIATE_TEST_SUITE_P(
    Steps, Interrupted,
    ::testing::Values(
        Interruption{"MarksGroupNotMade", "AI Art Suite.NewArt@1=LOCK", false, "LOCK", 0, 1, true, false, "Regmark"},
        Interruption{"CurrentLayerRefusedInSecondColumn", "AI Layer Suite.SetCurrentLayer@3=CANT", false, "CANT", 2, 1,
                     true, false, "Regmark"},
        Interruption{"InsertionPointRefusedAtTriangle", "AI Art Suite.SetInsertionPoint@3=PARM", false, "PARM", 4, 1,
                     true, false, "Regmark"},
        Interruption{"InsertionPointRefusedAtFirstSquares", "AI Art Suite.SetInsertionPoint@2=PARM", true, "PARM", 2, 0,
                     true, true, "Cut Out Squares"},
        Interruption{"CurrentLayerRefusedAtSecondSquares", "AI Layer Suite.SetCurrentLayer@6=CANT", true, "CANT", 4, 2,
                     true, true, "Regmark"},
        Interruption{"EarlierRegmarkNotDeleted", "AI Layer Suite.DeleteLayer@1=CANT", false, "CANT", 1, 1, false, false,
                     "Artwork"},
        Interruption{"EarlierSquaresNotDeleted", "AI Layer Suite.DeleteLayer@2=CANT", true, "CANT", 0, 1, false, false,
                     "Regmark"}),
    CaseName());

namespace {
// The "AI Go" messages of the plain command when the host refuses the first layer-group lookup with code.
std::vector<json> CommandRefusedWith(const std::string& code) {
  HostRun run =
      RunHost({"--fail", "AI Art Suite.GetFirstArtOfLayer@1=" + code, "--run", ThisEdition().marks}, &kArtwork);
  return MessagesOf(run.dump, "AI Menu", "AI Go");
}
}  // namespace

struct ErrorDialogCase {
  const char* name;
  const char* code;
  const char* sentence;
  const char* codeText;
};

class ErrorDialog : public ::testing::TestWithParam<ErrorDialogCase> {};

// The 32-bit edition shows the failure in its error dialog; the 64-bit edition shows nothing. Both
// hand the host's code back as the result of the command.
TEST_P(ErrorDialog, ShowsTheSentenceAndCodeOfTheFailure) {
  const auto go = CommandRefusedWith(GetParam().code);
  ASSERT_EQ(go.size(), 1u);
  EXPECT_EQ(go[0]["resultText"], GetParam().codeText);
  if (!ThisEdition().cs1) {
    EXPECT_EQ(go[0]["dialogs"], json::array());
    EXPECT_EQ(go[0]["admDialogs"], json::array());
    return;
  }
  ASSERT_EQ(go[0]["dialogs"].size(), 1u);
  const json& dialog = go[0]["dialogs"][0];
  EXPECT_EQ(dialog["caption"], "Plug-in Error");
  EXPECT_EQ(dialog["texts"], json({GetParam().sentence, GetParam().codeText}));
  EXPECT_EQ(dialog["answer"], "OK");
  EXPECT_EQ(go[0]["admDialogs"], json::parse(R"([{"name": "Error Dialog", "resource": 16051}])"));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ErrorDialog,
    ::testing::Values(
        ErrorDialogCase{"MemoryFull", "-108",
                        "The filter cannot complete because there isn't enough memory (RAM) available.", "-108"},
        ErrorDialogCase{"Decimal271", "271",
                        "The filter cannot complete because there isn't enough memory (RAM) available.", "271"},
        ErrorDialogCase{"BadSelection", "!sel", "The selection is not valid for this filter.", "!sel"},
        ErrorDialogCase{"LockedLayer", "SEGM", "The filter cannot complete because a layer is locked or invisible.",
                        "SEGM"},
        ErrorDialogCase{"UnknownCode", "XYZW", "The filter cannot complete because of an unknown error.", "XYZW"},
        ErrorDialogCase{"UnknownNumber", "1234", "The filter cannot complete because of an unknown error.", "1234"}),
    CaseName());

TEST(Failures, StopShowsNothing) {
  const auto go = CommandRefusedWith("STOP");
  ASSERT_EQ(go.size(), 1u);
  EXPECT_EQ(go[0]["resultText"], "STOP");
  EXPECT_EQ(go[0]["dialogs"], json::array());
}

struct QuietResult {
  const char* name;
  const char* code;
};

class PassedBackUnshown : public ::testing::TestWithParam<QuietResult> {};

// Neither edition shows these; they reach the host as they are.
TEST_P(PassedBackUnshown, ReachTheHostWithoutADialog) {
  const auto go = CommandRefusedWith(GetParam().code);
  ASSERT_EQ(go.size(), 1u);
  EXPECT_EQ(go[0]["resultText"], GetParam().code);
  EXPECT_EQ(go[0]["dialogs"], json::array());
  EXPECT_EQ(go[0]["admDialogs"], json::array());
}

INSTANTIATE_TEST_SUITE_P(Codes, PassedBackUnshown,
                         ::testing::Values(QuietResult{"One", "1"}, QuietResult{"SuiteNotFound", "S!Fd"}),
                         CaseName());

TEST(AboutBox, OpensFromTheHostsAboutMessageAndClosesWithOk) {
  HostRun run = RunHost({"--about"}, &kArtwork);
  const auto about = MessagesOf(run.dump, "SP Interface", "About");
  ASSERT_EQ(about.size(), 1u);
  EXPECT_EQ(about[0]["result"], 0);
  if (!ThisEdition().cs1) {
    EXPECT_EQ(about[0]["dialogs"], json::array());
    return;
  }
  ASSERT_EQ(about[0]["dialogs"].size(), 1u);
  EXPECT_EQ(about[0]["dialogs"][0]["caption"], "About Cutrix Registration Marks");
  EXPECT_EQ(about[0]["dialogs"][0]["answer"], "OK");
  EXPECT_FALSE(about[0]["dialogs"][0]["timedOut"]);
  EXPECT_EQ(about[0]["admDialogs"], json::parse(R"([{"name": "About Dialog", "resource": 16050}])"));
}
