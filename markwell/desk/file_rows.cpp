// The list's rows and their texts.
#include "file_rows.h"

#include <algorithm>

#include "console_text.h"
#include "utf8_path.h"

namespace fs = std::filesystem;

namespace orvan::markwell::desk {
namespace {

std::string Joined(const std::vector<std::string>& parts, const std::string& between) {
  std::string text;
  for (const auto& part : parts) text += (text.empty() ? "" : between) + part;
  return text;
}

std::string CheckState(const CheckOutcome& outcome) {
  const int problems = outcome.problems(), warnings = outcome.warnings();
  std::string state = problems == 0 ? "Ready to cut" : Counted(problems, "problem", "problems");
  if (warnings > 0) state += ", " + Counted(warnings, "warning", "warnings");
  return state;
}

// The verdict as the console gives it, then what the problems are.
std::string CheckResult(const CheckOutcome& outcome) {
  std::vector<std::string> parts{Verdict(outcome)};
  if (auto repaired = RepairText(outcome.repairs); !repaired.empty()) parts.push_back(repaired);
  std::vector<std::string> problems;
  for (const auto& page : outcome.results) {
    for (const auto& finding : page.findings)
      if (!finding.warning) problems.push_back(FindingText(finding));
  }
  if (!problems.empty()) parts.push_back(Joined(problems, "; "));
  return Joined(parts, " - ");
}

std::string MarkResult(const MarkOutcome& outcome) {
  if (!outcome.marked) return outcome.error ? outcome.error->message : std::string();
  std::vector<std::string> parts{Utf8Text(outcome.output)};
  if (auto repaired = RepairText(outcome.repairs); !repaired.empty()) parts.push_back(repaired);
  for (const auto& note : outcome.notes) parts.push_back("warning: " + note);
  return Joined(parts, " - ");
}

std::string WorkingState(const FileRow& row) {
  std::string state = row.run == RunKind::Mark ? "Marking" : "Checking";
  if (row.pages > 0) state += ": page " + std::to_string(row.pagesDone) + " of " + std::to_string(row.pages);
  return state;
}

}  // namespace

RowTexts TextsOf(const FileRow& row) {
  RowTexts texts;
  texts.file = Utf8Text(row.input.filename());
  if (row.pages >= 0) texts.pages = std::to_string(row.pages);
  switch (row.state) {
    case FileRow::State::Waiting: texts.state = "Waiting"; break;
    case FileRow::State::Working: texts.state = WorkingState(row); break;
    case FileRow::State::Marked:
      texts.state = "Marked";
      texts.result = MarkResult(*row.marking);
      break;
    case FileRow::State::Failed:
      texts.state = "Failed";
      if (row.run == RunKind::Check && row.checking && row.checking->error) texts.result = row.checking->error->message;
      if (row.run == RunKind::Mark && row.marking) texts.result = MarkResult(*row.marking);
      break;
    case FileRow::State::Checked:
      texts.state = CheckState(*row.checking);
      texts.result = CheckResult(*row.checking);
      break;
    case FileRow::State::Cancelled:
      texts.state = "Cancelled";
      texts.result = row.run == RunKind::Mark ? "not marked: the run was cancelled" : "not checked: the run was cancelled";
      break;
  }
  return texts;
}

int FileRows::add(const std::vector<fs::path>& files) {
  int added = 0;
  for (const auto& file : files) {
    if (!inputs_.insert(file)) continue;
    rows_.push_back(FileRow{.input = file});
    ++added;
  }
  return added;
}

void FileRows::remove(const std::vector<int>& positions) {
  if (running()) return;
  std::vector<int> sorted = positions;
  std::sort(sorted.rbegin(), sorted.rend());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  for (int position : sorted) {
    if (position < 0 || position >= size()) continue;
    inputs_.erase(rows_[static_cast<std::size_t>(position)].input);
    rows_.erase(rows_.begin() + position);
  }
}

void FileRows::clear() {
  if (running()) return;
  rows_.clear();
  inputs_.clear();
}

std::vector<fs::path> FileRows::beginRun(RunKind kind) {
  std::vector<fs::path> inputs;
  for (auto& row : rows_) {
    row.state = FileRow::State::Waiting;
    row.run = kind;
    row.pagesDone = 0;
    inputs.push_back(row.input);
  }
  runSize_ = lastRunSize_ = size();
  lastRun_ = kind;
  current_ = -1;
  return inputs;
}

void FileRows::started(int index) {
  current_ = index;
  row(index).state = FileRow::State::Working;
}

void FileRows::pageDone(int index, int done, int pages) {
  FileRow& r = row(index);
  r.pages = pages;
  r.pagesDone = done;
}

void FileRows::marked(int index, MarkOutcome outcome) {
  FileRow& r = row(index);
  r.state = outcome.marked ? FileRow::State::Marked : FileRow::State::Failed;
  if (outcome.marked || outcome.pages > 0) r.pages = outcome.pages;
  r.marking = std::move(outcome);
}

void FileRows::checked(int index, std::shared_ptr<const CheckOutcome> outcome, double clearanceMm) {
  FileRow& r = row(index);
  r.state = outcome->error ? FileRow::State::Failed : FileRow::State::Checked;
  if (!outcome->error) r.pages = outcome->pages;
  r.checking = std::move(outcome);
  r.clearanceMm = clearanceMm;
}

void FileRows::endRun() {
  for (int index = 0; index < runSize_; ++index) {
    FileRow& r = row(index);
    if (r.state == FileRow::State::Waiting || r.state == FileRow::State::Working) r.state = FileRow::State::Cancelled;
  }
  runSize_ = 0;
  current_ = -1;
}

double FileRows::progress() const {
  if (lastRunSize_ == 0) return 0;
  int finished = 0;
  double partial = 0;
  for (int index = 0; index < lastRunSize_ && index < size(); ++index) {
    const FileRow& r = (*this)[index];
    if (r.state == FileRow::State::Working) {
      if (r.pages > 0) partial = static_cast<double>(r.pagesDone) / r.pages;
    } else if (r.state != FileRow::State::Waiting) {
      ++finished;
    }
  }
  return (finished + partial) / lastRunSize_;
}

std::string FileRows::status() const {
  if (lastRunSize_ == 0) return {};
  if (running()) {
    if (current_ < 0) return lastRun_ == RunKind::Mark ? "Marking" : "Checking";
    const FileRow& r = (*this)[current_];
    std::string text = std::string(lastRun_ == RunKind::Mark ? "Marking" : "Checking") + " file " +
                       std::to_string(current_ + 1) + " of " + std::to_string(runSize_) + ": " +
                       Utf8Text(r.input.filename());
    if (r.pages > 0) text += ", page " + std::to_string(r.pagesDone) + " of " + std::to_string(r.pages);
    return text;
  }
  int done = 0, failed = 0, ready = 0, cancelled = 0;
  for (int index = 0; index < lastRunSize_ && index < size(); ++index) {
    const FileRow& r = (*this)[index];
    switch (r.state) {
      case FileRow::State::Cancelled: ++cancelled; break;
      case FileRow::State::Failed: ++done, ++failed; break;
      case FileRow::State::Checked:
        ++done;
        if (r.checking->ready()) ++ready;
        break;
      default: ++done;
    }
  }
  std::string text = lastRun_ == RunKind::Mark ? MarkSummary(done - failed, failed)
                                               : CheckSummary(done, ready, done - ready);
  if (cancelled > 0) text += "; cancelled, " + Counted(cancelled, "file", "files") + " not " +
                             (lastRun_ == RunKind::Mark ? "marked" : "checked");
  return text;
}

}  // namespace orvan::markwell::desk
