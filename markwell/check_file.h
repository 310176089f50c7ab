// One input file checked: will it cut right? Reads the file (writes nothing), judges every page and gives the
// findings as data.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "mark_file.h"
#include "page_check.h"

namespace orvan::markwell {

struct CheckOutcome {
  std::filesystem::path input;
  Status error;                      // why the file cannot be read, without its name
  std::vector<std::string> repairs;  // what had to be repaired in it, one line each
  int pages = 0;
  std::vector<PageResult> results;   // one per page

  int problems() const;
  int warnings() const;
  // Painted paths per cutter colour, over every page.
  std::vector<int> cutLines() const;
  // Read, and not one problem on any page.
  bool ready() const { return !error && problems() == 0; }
};

CheckOutcome CheckFile(const std::filesystem::path& input, const CheckSettings& settings,
                       const FileProgress& progress);

}  // namespace orvan::markwell
