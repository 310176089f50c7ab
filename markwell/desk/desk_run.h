// One Mark or Check run over the list's files on a thread of its own, so that the window keeps answering: the
// library's events wait in a queue that the window empties on its own thread when woken. A cancel is the
// library's stop between files, so no file is ever left half-written. No platform header here.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "batch.h"

namespace orvan::markwell::desk {

struct RunEvent {
  enum class Kind { Started, Pages, Marked, Checked, Ended };
  Kind kind = Kind::Started;
  int index = -1;          // the file, in the order given
  int done = 0, pages = 0;  // Pages: pages done of the file's pages (0 done: counted)
  std::optional<MarkOutcome> marking = {};            // Marked
  std::shared_ptr<const CheckOutcome> checking = {};  // Checked
  bool cancelled = false;    // Ended: a cancel ended it before the last file
  std::string failure = {};  // Ended: the error that stopped it, if one did
};

class DeskRun {
public:
  // Called on the run's thread when the first event waits in an empty queue: the window posts itself a message
  // and takes every waiting event when it gets it, so the posted messages never pile up.
  using Wake = std::function<void()>;

  DeskRun(std::vector<std::filesystem::path> inputs, const MarkSettings& settings, Wake wake);
  DeskRun(std::vector<std::filesystem::path> inputs, const CheckSettings& settings, Wake wake);
  // Asks the run to stop and waits for the file at work to be done.
  ~DeskRun();
  DeskRun(const DeskRun&) = delete;
  DeskRun& operator=(const DeskRun&) = delete;

  // The run stops after the file at work.
  void cancel() { thread_.request_stop(); }
  bool cancelling() const { return thread_.get_stop_token().stop_requested(); }
  // The events since the last call, in order; a file's page events are merged into its latest.
  std::vector<RunEvent> take();

private:
  template <class Settings>
  void start(std::vector<std::filesystem::path> inputs, Settings settings);
  void push(RunEvent event);

  Wake wake_;
  std::mutex mutex_;
  std::vector<RunEvent> queue_;
  std::jthread thread_;  // last: it stops and joins before the queue goes
};

}  // namespace orvan::markwell::desk
