// The window's logic without a window: the options it refuses, the files a folder stands for, the command line,
// the handover between starts, what each row of the list says after real runs of the library, and a run on its
// own thread that a cancel ends between files.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "case_name.h"
#include "desk_command.h"
#include "desk_options.h"
#include "desk_run.h"
#include "file_rows.h"
#include "handover.h"
#include "input_paths.h"
#include "sample_pdfs.h"

namespace fs = std::filesystem;

namespace orvan::markwell::desk {
namespace {

std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

class Folder : public ::testing::Test {
protected:
  void SetUp() override {
    std::string name = TestName();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = fs::temp_directory_path() / ("markwell-desk-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Pdf(const std::string& name, int pages = 1) {
    const fs::path file = dir_ / fs::path(std::u8string(name.begin(), name.end()));
    test::WritePdf(file.string(), std::vector<test::SamplePage>(static_cast<std::size_t>(pages)));
    return file;
  }
  fs::path Text(const std::string& name, const std::string& content = "not a PDF") {
    const fs::path file = dir_ / name;
    std::ofstream(file) << content;
    return file;
  }
  fs::path dir_;
};

// ---- Options: what the window refuses before a run starts ----

struct OptionsCase {
  const char* name;
  bool intoFolder;
  const char* folder;  // "@" stands for the test's own folder
  const char* clearance;
  const char* markError;   // "" when marking may start
  const char* checkError;  // "" when checking may start
};

class Options : public Folder, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(Options, RefuseWhatCannotMakeARunWithASentenceForTheErrorBox) {
  const OptionsCase& c = GetParam();
  DeskOptions options;
  options.intoFolder = c.intoFolder;
  options.folder = std::string(c.folder) == "@" ? dir_.string() : c.folder;
  options.clearance = c.clearance;
  options.box = BoxKind::Trim;
  const auto mark = MarkSettingsOf(options);
  const auto check = CheckSettingsOf(options);
  EXPECT_EQ(mark ? std::string() : mark.error().message, c.markError);
  EXPECT_EQ(check ? std::string() : check.error().message, c.checkError);
  if (mark) {
    EXPECT_EQ(mark->box, BoxKind::Trim);
    EXPECT_EQ(mark->outDir.has_value(), c.intoFolder);
  }
  if (check) {
    EXPECT_TRUE(check->withPlans) << "the window shows every page's plan";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Options,
    ::testing::Values(
        OptionsCase{"BesideEachFile", false, "", "2", "", ""},
        OptionsCase{"AFolderThatIsThere", true, "@", "1.5", "", ""},
        OptionsCase{"NoFolderChosen", true, "", "2", "Choose the folder for the marked files, or let them go beside each file.", ""},
        OptionsCase{"AFolderThatIsNotThere", true, "/nowhere/marked", "2",
                    "The folder for the marked files, /nowhere/marked, does not exist.", ""},
        OptionsCase{"ARelativeFolder", true, "marked", "2",
                    "The folder for the marked files needs its full name, with its drive, not \"marked\".", ""},
        OptionsCase{"AFolderTypedButNotChosen", false, "marked", "2", "", ""},
        OptionsCase{"ACommaForTheDecimalPoint", false, "", "2,5", "",
                    "The clearance must be a distance in millimetres from 0 to 100, such as 2 or 1.5, not \"2,5\"."},
        OptionsCase{"ClearanceAboveAHundred", false, "", "101", "",
                    "The clearance must be a distance in millimetres from 0 to 100, such as 2 or 1.5, not \"101\"."}),
    ::orvan::test::CaseName{});

// ---- The files a drop or the command line gives ----

TEST_F(Folder, AFolderStandsForThePdfFilesDirectlyInsideItInTheOrderExplorerShows) {
  const fs::path b = Pdf("b.pdf"), a = Text("A.PDF"), notes = Text("notes.txt");
  const fs::path job2 = Text("job 2.pdf"), job10 = Text("job 10.pdf"), job010b = Text("job 010b.pdf");
  fs::create_directories(dir_ / "archive");
  Text("archive/old.pdf");
  const fs::path single = Text("drawing.ai"), missing = dir_ / "missing.pdf";
  EXPECT_EQ(ExpandFolders({single, dir_, missing}),
            (std::vector<fs::path>{single, a, b, job2, job10, job010b, missing}));
}

TEST_F(Folder, AFileAlreadyInTheListIsNotAddedAgainHoweverItsNameIsWritten) {
  FileRows rows;
  const fs::path a = Pdf("a.pdf");
  EXPECT_EQ(rows.add({a, dir_ / "." / "a.pdf", dir_ / "sub" / ".." / "a.pdf"}), 1);
  EXPECT_EQ(rows.add({a, Pdf("b.pdf")}), 1);
  rows.remove({0});
  EXPECT_EQ(rows.add({a}), 1) << "a removed file can come back";
  EXPECT_EQ(rows.size(), 2);
}

// ---- The command line ----

struct CommandCase {
  const char* name;
  std::vector<std::string> args;
  StartAction action;
  std::vector<std::string> paths;
  const char* problem;
};

class Command : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Command, GivesFilesActionAndWhatWasWrong) {
  const DeskCommand command = ParseDeskCommand(GetParam().args);
  EXPECT_EQ(command.action, GetParam().action);
  EXPECT_EQ(command.paths, GetParam().paths);
  EXPECT_EQ(command.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Command,
    ::testing::Values(
        CommandCase{"Nothing", {}, StartAction::None, {}, ""},
        CommandCase{"FilesOnly", {"a.pdf", "C:\\jobs"}, StartAction::None, {"a.pdf", "C:\\jobs"}, ""},
        CommandCase{"MarkAsExplorersEntriesAsk", {"--mark", "a.pdf"}, StartAction::Mark, {"a.pdf"}, ""},
        CommandCase{"CheckAfterTheFiles", {"a.pdf", "--check"}, StartAction::Check, {"a.pdf"}, ""},
        CommandCase{"ANameThatLooksLikeAnOption", {"--mark", "--", "--odd.pdf", "-"}, StartAction::Mark,
                    {"--odd.pdf", "-"}, ""},
        // A line not understood still lists its files, and runs nothing.
        CommandCase{"UnknownOption", {"--mark", "--quiet", "a.pdf"}, StartAction::None, {"a.pdf"},
                    "unknown option --quiet (--mark, --check)"},
        CommandCase{"BothActions", {"--mark", "a.pdf", "--check", "b.pdf"}, StartAction::None, {"a.pdf", "b.pdf"},
                    "--mark and --check go one at a time"}),
    ::orvan::test::CaseName{});

// ---- The handover between starts ----

TEST(Handover, CarriesTheActionAndEveryNameWhole) {
  const Handover sent{StartAction::Mark,
                      {fs::path(u8"/jobs/\u00e9tiquette \u65e5\u672c.pdf"), fs::path("/jobs/b c.pdf")}};
  const auto received = DecodeHandover(EncodeHandover(sent));
  ASSERT_TRUE(received);
  EXPECT_EQ(received->action, StartAction::Mark);
  EXPECT_EQ(received->files, sent.files);
}

struct ForeignCase {
  const char* name;
  std::string bytes;
};

class ForeignHandover : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignHandover, IsRefused) { EXPECT_FALSE(DecodeHandover(GetParam().bytes)); }

const std::string kTag("orvan-markwell-desk-1\0", 22);

INSTANTIATE_TEST_SUITE_P(
    Bytes, ForeignHandover,
    ::testing::Values(ForeignCase{"Empty", ""}, ForeignCase{"AnotherTag", std::string("orvan-markwell-desk-2\0m\0", 24)},
                      ForeignCase{"UnknownAction", kTag + std::string("x\0", 2)},
                      ForeignCase{"RelativeName", kTag + std::string("m\0a.pdf\0", 8)},
                      ForeignCase{"EmptyName", kTag + std::string("m\0/a.pdf\0\0", 10)},
                      ForeignCase{"UnendedName", kTag + std::string("m\0/a.pdf", 7)}),
    ::orvan::test::CaseName{});

// ---- Runs: the library on its thread, the rows following its events ----

// Runs to the end, taking the events as the window does when woken.
class RunUntilEnded {
public:
  // cancelAtFirst: the run is cancelled as its first file starts, as a person presses Cancel at once.
  template <class Settings>
  RunUntilEnded(FileRows& rows, RunKind kind, const Settings& settings, bool cancelAtFirst = false)
      : rows_(rows), cancelAtFirst_(cancelAtFirst) {
    auto run = std::make_unique<DeskRun>(rows.beginRun(kind), settings, [this] { Wake(); });
    std::lock_guard lock(mutex_);
    run_ = std::move(run);
    made_.notify_all();
  }
  // Takes events until the run ends.
  RunEvent Finish() {
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        woken_.wait_for(lock, std::chrono::seconds(1), [&] { return wakes_ > taken_; });
        taken_ = wakes_;
      }
      for (RunEvent& event : run_->take()) {
        switch (event.kind) {
          case RunEvent::Kind::Started: rows_.started(event.index); break;
          case RunEvent::Kind::Pages: rows_.pageDone(event.index, event.done, event.pages); break;
          case RunEvent::Kind::Marked: rows_.marked(event.index, std::move(*event.marking)); break;
          case RunEvent::Kind::Checked: rows_.checked(event.index, event.checking, 2); break;
          case RunEvent::Kind::Ended:
            rows_.endRun();
            return event;
        }
      }
    }
  }
  int wakes() const { return wakes_; }

private:
  // On the run's thread, which may wake before the constructor has the run.
  void Wake() {
    std::unique_lock lock(mutex_);
    made_.wait(lock, [&] { return run_ != nullptr; });
    if (cancelAtFirst_ && wakes_ == 0) run_->cancel();
    ++wakes_;
    woken_.notify_all();
  }
  FileRows& rows_;
  bool cancelAtFirst_;
  std::mutex mutex_;
  std::condition_variable woken_, made_;
  int wakes_ = 0, taken_ = 0;
  std::unique_ptr<DeskRun> run_;
};

TEST_F(Folder, AMarkRunOverSeveralFilesWithOneBadOneEndsEachRowWithItsResult) {
  FileRows rows;
  rows.add({Pdf("\u00e9tiquette.pdf", 3), Text("broken.pdf"), Pdf("last.pdf")});
  RunUntilEnded run(rows, RunKind::Mark, MarkSettings{});
  const RunEvent ended = run.Finish();
  EXPECT_FALSE(ended.cancelled);
  EXPECT_EQ(ended.failure, "");
  const RowTexts first = TextsOf(rows[0]), bad = TextsOf(rows[1]), last = TextsOf(rows[2]);
  EXPECT_EQ(first.file, "\u00e9tiquette.pdf");
  EXPECT_EQ(first.pages, "3");
  EXPECT_EQ(first.state, "Marked");
  EXPECT_EQ(first.result, (dir_ / fs::path(u8"\u00e9tiquette-marks.pdf")).string());
  EXPECT_EQ(bad.state, "Failed");
  EXPECT_NE(bad.result.find("not a PDF"), std::string::npos) << bad.result;
  EXPECT_EQ(last.state, "Marked");
  EXPECT_EQ(rows.status(), "2 files marked, 1 failed");
  EXPECT_DOUBLE_EQ(rows.progress(), 1);
  EXPECT_TRUE(fs::exists(dir_ / "last-marks.pdf"));
}

TEST_F(Folder, ACancelEndsTheRunAfterTheFileAtWorkAndTheRestSaySo) {
  FileRows rows;
  rows.add({Pdf("first.pdf", 2), Pdf("second.pdf"), Pdf("third.pdf")});
  RunUntilEnded run(rows, RunKind::Mark, MarkSettings{}, true);
  const RunEvent ended = run.Finish();
  EXPECT_TRUE(ended.cancelled);
  EXPECT_EQ(TextsOf(rows[0]).state, "Marked");
  EXPECT_TRUE(fs::exists(dir_ / "first-marks.pdf"));
  for (int row : {1, 2}) {
    const RowTexts texts = TextsOf(rows[row]);
    EXPECT_EQ(texts.state, "Cancelled");
    EXPECT_EQ(texts.result, "not marked: the run was cancelled");
  }
  EXPECT_FALSE(fs::exists(dir_ / "second-marks.pdf"));
  EXPECT_FALSE(fs::exists(dir_ / "third-marks.pdf"));
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file stayed: " << entry.path();
  EXPECT_EQ(rows.status(), "1 file marked, 0 failed; cancelled, 2 files not marked");
}

TEST_F(Folder, ACheckRowSaysWhatIsWrongAndKeepsEveryPagesPlan) {
  FileRows rows;
  rows.add({Pdf("plain.pdf", 2), Text("broken.pdf")});
  CheckSettings settings;
  settings.withPlans = true;
  RunUntilEnded run(rows, RunKind::Check, settings);
  run.Finish();
  const RowTexts plain = TextsOf(rows[0]), broken = TextsOf(rows[1]);
  EXPECT_EQ(plain.state, "2 problems, 2 warnings");
  EXPECT_EQ(plain.result.rfind("2 problems, 2 warnings, 2 pages, cut lines: none - page 1: no registration-mark frame", 0), 0u)
      << plain.result;
  ASSERT_TRUE(rows[0].checking);
  ASSERT_EQ(rows[0].checking->results.size(), 2u);
  EXPECT_TRUE(rows[0].checking->results[1].plan);
  EXPECT_EQ(broken.state, "Failed");
  EXPECT_NE(broken.result.find("not a PDF"), std::string::npos) << broken.result;
  EXPECT_EQ(rows.status(), "2 files checked: 0 ready to cut, 2 with problems");
}

TEST_F(Folder, AWindowThatTakesItsEventsLateIsWokenOnceAndFindsTheLatestPageOnly) {
  // Over sixty events wait for a window that is busy elsewhere: one message, and the pages merged.
  std::atomic<int> wakes = 0;
  const fs::path input = Pdf("long.pdf", 60);
  DeskRun run({input}, MarkSettings{}, [&] { ++wakes; });
  for (int waited = 0; waited < 600 && !fs::exists(dir_ / "long-marks.pdf"); ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::vector<RunEvent::Kind> kinds;
  std::vector<RunEvent> events = run.take();
  for (const RunEvent& event : events) kinds.push_back(event.kind);
  EXPECT_EQ(kinds, (std::vector<RunEvent::Kind>{RunEvent::Kind::Started, RunEvent::Kind::Pages,
                                                RunEvent::Kind::Marked, RunEvent::Kind::Ended}));
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1].done, 60);
  EXPECT_EQ(events[1].pages, 60);
  EXPECT_EQ(wakes, 1);
}

}  // namespace
}  // namespace orvan::markwell::desk
