// One input file from its name to its marked copy: the checks a user needs a clear reason for, the document
// marked in memory, and the copy written under a temporary name, read back and renamed into place.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "page_boxes.h"

namespace orvan::markwell {

struct MarkSettings {
  std::optional<BoxKind> box;  // without one the first usable of art, trim, crop, media
  bool withSquares = false;    // a filled square on every mark ("Cut Out Squares")
  std::optional<std::filesystem::path> outDir;  // else beside each input
};

struct MarkOutcome {
  std::filesystem::path input;
  bool marked = false;
  Status error;                       // why it was not marked, without the file name
  std::vector<std::string> repairs;   // what had to be repaired in the input, one line each
  std::vector<std::string> notes;     // pages whose frame goes around another box, one line each
  std::filesystem::path output;
  int pages = 0;
};

// What one run must never write onto: every input, and the outputs already written.
struct Written {
  std::vector<std::filesystem::path> inputs;
  std::vector<std::filesystem::path> outputs;
};

// Called once the pages are counted (pagesDone 0), then after every page.
using FileProgress = std::function<void(int pagesDone, int pages)>;

MarkOutcome MarkFile(const std::filesystem::path& input, const MarkSettings& settings, Written& written,
                     const FileProgress& progress);

}  // namespace orvan::markwell
