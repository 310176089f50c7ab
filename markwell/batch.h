// Marking or checking many files, for any front end (the console program, a window): events for each file and
// page, results as data, and a stop between files that another thread may ask for.
#pragma once

#include <filesystem>
#include <functional>
#include <stop_token>
#include <vector>

#include "check_file.h"
#include "mark_file.h"

namespace orvan::markwell {

template <class Outcome>
struct BatchEvents {
  std::function<void(int index, const std::filesystem::path& input)> started;
  std::function<void(int index, int pagesDone, int pages)> pageDone;  // pagesDone 0: pages counted
  std::function<void(int index, const Outcome& outcome)> finished;
};

// The outcomes of the files done; fewer than the inputs when stopped.
std::vector<MarkOutcome> MarkFiles(const std::vector<std::filesystem::path>& inputs, const MarkSettings& settings,
                                   const BatchEvents<MarkOutcome>& events, std::stop_token stop = {});
std::vector<CheckOutcome> CheckFiles(const std::vector<std::filesystem::path>& inputs, const CheckSettings& settings,
                                     const BatchEvents<CheckOutcome>& events, std::stop_token stop = {});

}  // namespace orvan::markwell
