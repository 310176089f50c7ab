// The options of Markwell's window, as a person sets them (the artwork box, cut-out squares, where the marked
// files go, the check's clearance), and the library's settings they stand for. No platform header here.
#pragma once

#include <optional>
#include <string>

#include "batch.h"
#include "error.h"

namespace orvan::markwell::desk {

struct DeskOptions {
  std::optional<BoxKind> box;  // none: the first usable of art, trim, crop and media
  bool squares = false;
  bool intoFolder = false;     // else beside each input
  std::string folder;          // UTF-8, as typed; kept while the files go beside their inputs
  std::string clearance = "2"; // millimetres, as typed

  bool operator==(const DeskOptions&) const = default;
};

// Refused with the sentence an error box shows when the options cannot make a run: no folder chosen, a folder
// that is not there, a clearance that is no distance.
Result<MarkSettings> MarkSettingsOf(const DeskOptions& options);
Result<CheckSettings> CheckSettingsOf(const DeskOptions& options);

}  // namespace orvan::markwell::desk
