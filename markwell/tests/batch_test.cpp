// The markwell library as a window program calls it: files by path, an event per file and per page, outcomes
// as data, and a stop asked for from elsewhere that ends the run between files.
#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch.h"
#include "sample_pdfs.h"

namespace fs = std::filesystem;

namespace orvan::markwell {
namespace {

class Batch : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("markwell-batch-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SamplePages cut(3);
    for (auto& page : cut) page.extra = "/CC CS 1 SCN 100 100 200 200 re S";
    // A name beyond the ANSI code page: the library takes paths, never 8-bit text.
    first_ = dir_ / fs::path(u8"\u00e9tiquette \u65e5\u672c.pdf");
    second_ = dir_ / "second.pdf";
    test::WritePdf(first_.string(), cut);
    test::WritePdf(second_.string(), {test::SamplePage{}});
  }
  void TearDown() override { fs::remove_all(dir_); }

  using SamplePages = std::vector<test::SamplePage>;
  fs::path dir_, first_, second_;
};

TEST_F(Batch, ReportsEveryFileAndPageAndGivesOutcomesAsData) {
  std::vector<std::string> events;
  BatchEvents<MarkOutcome> marking;
  marking.started = [&](int index, const fs::path& input) {
    events.push_back("start " + std::to_string(index) + " " + input.filename().string());
  };
  marking.pageDone = [&](int index, int done, int pages) {
    events.push_back("page " + std::to_string(index) + " " + std::to_string(done) + "/" + std::to_string(pages));
  };
  marking.finished = [&](int index, const MarkOutcome& outcome) {
    events.push_back("done " + std::to_string(index) + (outcome.marked ? " marked" : " failed"));
  };
  const auto marked = MarkFiles({first_, second_}, MarkSettings{}, marking);
  ASSERT_EQ(marked.size(), 2u);
  EXPECT_TRUE(marked[0].marked) << marked[0].error->message;
  EXPECT_EQ(marked[0].pages, 3);
  EXPECT_EQ(marked[0].output, dir_ / fs::path(u8"\u00e9tiquette \u65e5\u672c-marks.pdf"));
  EXPECT_TRUE(fs::exists(marked[0].output));
  const std::vector<std::string> expected{
      "start 0 " + first_.filename().string(), "page 0 0/3", "page 0 1/3", "page 0 2/3", "page 0 3/3", "done 0 marked",
      "start 1 second.pdf",                    "page 1 0/1", "page 1 1/1", "done 1 marked"};
  EXPECT_EQ(events, expected);

  CheckSettings settings;
  settings.withPlans = true;
  const auto checked = CheckFiles({marked[0].output, second_}, settings, {});
  ASSERT_EQ(checked.size(), 2u);
  EXPECT_TRUE(checked[0].ready());
  ASSERT_EQ(checked[0].results.size(), 3u);
  EXPECT_EQ(checked[0].results[2].page, 3);
  EXPECT_EQ(checked[0].results[2].cutLines.at(0), 1);
  ASSERT_TRUE(checked[0].results[0].plan);
  EXPECT_EQ(checked[0].results[0].plan->frameMarks.size(), 4u);
  EXPECT_FALSE(checked[1].ready());
  EXPECT_EQ(checked[1].results[0].findings.front().kind, FindingKind::FrameMissing);
}

TEST_F(Batch, AStopAskedForEndsTheRunBetweenFiles) {
  std::stop_source stop;
  BatchEvents<CheckOutcome> events;
  int pages = 0;
  events.pageDone = [&](int, int done, int) {
    if (done > 0) ++pages;
  };
  // Asked for while the first file is checked: that file is finished, the next is not started.
  events.started = [&](int index, const fs::path&) {
    if (index == 0) stop.request_stop();
  };
  const auto outcomes = CheckFiles({first_, second_}, CheckSettings{}, events, stop.get_token());
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].pages, 3);
  EXPECT_EQ(pages, 3);
}

}  // namespace
}  // namespace orvan::markwell
