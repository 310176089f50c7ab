// The files of the window's list and what became of each: the rows follow a run's events, and the texts of the
// four columns and of the status line are decided here, from the library's outcomes. No platform header here.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch.h"
#include "input_paths.h"

namespace orvan::markwell::desk {

enum class RunKind { Mark, Check };

struct FileRow {
  enum class State { Waiting, Working, Marked, Failed, Checked, Cancelled };
  std::filesystem::path input = {};
  State state = State::Waiting;
  RunKind run = RunKind::Mark;  // the run the row is in, or was last in
  int pages = -1;               // -1: not known yet
  int pagesDone = 0;
  std::optional<MarkOutcome> marking = {};            // the last marking
  std::shared_ptr<const CheckOutcome> checking = {};  // the last check, with every page's cut plan
  double clearanceMm = 2;                        // the clearance that check used, for its pictures
};

struct RowTexts {
  std::string file, pages, state, result;  // UTF-8
};

RowTexts TextsOf(const FileRow& row);

class FileRows {
public:
  // Adds the files that are not in the list yet, in their order; returns how many were new. Files added while
  // a run goes on wait for the next one.
  int add(const std::vector<std::filesystem::path>& files);
  // Removes the rows at these positions; nothing while a run goes on.
  void remove(const std::vector<int>& positions);
  void clear();

  int size() const { return static_cast<int>(rows_.size()); }
  const FileRow& operator[](int position) const { return rows_[static_cast<std::size_t>(position)]; }

  // A run over every row of the list: their inputs, in row order, which the run's indices follow.
  std::vector<std::filesystem::path> beginRun(RunKind kind);
  void started(int index);
  void pageDone(int index, int done, int pages);
  void marked(int index, MarkOutcome outcome);
  void checked(int index, std::shared_ptr<const CheckOutcome> outcome, double clearanceMm);
  // The rows the run did not reach are cancelled.
  void endRun();
  bool running() const { return runSize_ > 0; }

  // The run's progress from 0 to 1, the pages of the file at work counted.
  double progress() const;
  // "Marking file 2 of 5: NAME, page 12 of 500" during a run; after it, the console's closing line, with the
  // files a cancel left out.
  std::string status() const;

private:
  FileRow& row(int index) { return rows_.at(static_cast<std::size_t>(index)); }

  std::vector<FileRow> rows_;
  InputSet inputs_;
  int runSize_ = 0;        // the first rows are the run's
  RunKind lastRun_ = RunKind::Mark;
  int lastRunSize_ = 0;    // 0: no run yet
  int current_ = -1;       // the row at work
};

}  // namespace orvan::markwell::desk
