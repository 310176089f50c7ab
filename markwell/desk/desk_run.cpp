// The run's thread and its queue.
#include "desk_run.h"

#include <exception>

namespace fs = std::filesystem;

namespace orvan::markwell::desk {
namespace {

template <class Outcome>
BatchEvents<Outcome> EventsInto(const std::function<void(RunEvent)>& push) {
  BatchEvents<Outcome> events;
  events.started = [push](int index, const fs::path&) { push(RunEvent{.kind = RunEvent::Kind::Started, .index = index}); };
  events.pageDone = [push](int index, int done, int pages) {
    push(RunEvent{.kind = RunEvent::Kind::Pages, .index = index, .done = done, .pages = pages});
  };
  events.finished = [push](int index, const Outcome& outcome) {
    if constexpr (std::is_same_v<Outcome, MarkOutcome>) {
      push(RunEvent{.kind = RunEvent::Kind::Marked, .index = index, .marking = outcome});
    } else {
      push(RunEvent{.kind = RunEvent::Kind::Checked, .index = index,
                    .checking = std::make_shared<const CheckOutcome>(outcome)});
    }
  };
  return events;
}

std::size_t Run(const std::vector<fs::path>& inputs, const MarkSettings& settings,
                const BatchEvents<MarkOutcome>& events, std::stop_token stop) {
  return MarkFiles(inputs, settings, events, stop).size();
}

std::size_t Run(const std::vector<fs::path>& inputs, const CheckSettings& settings,
                const BatchEvents<CheckOutcome>& events, std::stop_token stop) {
  // The outcomes went to the window one by one; the batch's own copies are not kept.
  return CheckFiles(inputs, settings, events, stop).size();
}

}  // namespace

DeskRun::DeskRun(std::vector<fs::path> inputs, const MarkSettings& settings, Wake wake) : wake_(std::move(wake)) {
  start(std::move(inputs), settings);
}

DeskRun::DeskRun(std::vector<fs::path> inputs, const CheckSettings& settings, Wake wake) : wake_(std::move(wake)) {
  start(std::move(inputs), settings);
}

DeskRun::~DeskRun() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

template <class Settings>
void DeskRun::start(std::vector<fs::path> inputs, Settings settings) {
  thread_ = std::jthread([this, inputs = std::move(inputs), settings](std::stop_token stop) {
    using Outcome = std::conditional_t<std::is_same_v<Settings, MarkSettings>, MarkOutcome, CheckOutcome>;
    RunEvent ended{.kind = RunEvent::Kind::Ended};
    // The thread's one boundary: whatever stops the run reaches the window as its reason.
    try {
      const std::size_t done = Run(inputs, settings, EventsInto<Outcome>([this](RunEvent e) { push(std::move(e)); }), stop);
      ended.cancelled = done < inputs.size();
    } catch (const std::exception& e) {
      ended.failure = e.what();
    } catch (...) {
      ended.failure = "an unexpected error";
    }
    push(std::move(ended));
  });
}

void DeskRun::push(RunEvent event) {
  bool wasEmpty;
  {
    std::lock_guard lock(mutex_);
    wasEmpty = queue_.empty();
    if (event.kind == RunEvent::Kind::Pages && !queue_.empty() && queue_.back().kind == RunEvent::Kind::Pages &&
        queue_.back().index == event.index) {
      queue_.back() = std::move(event);
    } else {
      queue_.push_back(std::move(event));
    }
  }
  if (wasEmpty && wake_) wake_();
}

std::vector<RunEvent> DeskRun::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(queue_, {});
}

}  // namespace orvan::markwell::desk
