// The loops over many files.
#include "batch.h"

namespace orvan::markwell {
namespace {

template <class Outcome, class Job>
std::vector<Outcome> Each(const std::vector<std::filesystem::path>& inputs, const BatchEvents<Outcome>& events,
                          std::stop_token stop, Job job) {
  std::vector<Outcome> outcomes;
  for (int index = 0; index < static_cast<int>(inputs.size()) && !stop.stop_requested(); ++index) {
    const auto& input = inputs[static_cast<std::size_t>(index)];
    if (events.started) events.started(index, input);
    outcomes.push_back(job(input, [&](int done, int pages) {
      if (events.pageDone) events.pageDone(index, done, pages);
    }));
    if (events.finished) events.finished(index, outcomes.back());
  }
  return outcomes;
}

}  // namespace

std::vector<MarkOutcome> MarkFiles(const std::vector<std::filesystem::path>& inputs, const MarkSettings& settings,
                                   const BatchEvents<MarkOutcome>& events, std::stop_token stop) {
  Written written{inputs, {}};
  return Each(inputs, events, stop, [&](const std::filesystem::path& input, const FileProgress& progress) {
    return MarkFile(input, settings, written, progress);
  });
}

std::vector<CheckOutcome> CheckFiles(const std::vector<std::filesystem::path>& inputs, const CheckSettings& settings,
                                     const BatchEvents<CheckOutcome>& events, std::stop_token stop) {
  return Each(inputs, events, stop, [&](const std::filesystem::path& input, const FileProgress& progress) {
    return CheckFile(input, settings, progress);
  });
}

}  // namespace orvan::markwell
