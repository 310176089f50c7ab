// One input file from its name to its marked copy: the checks a user needs a clear reason for, the document
// marked in memory, and the copy written under a temporary name and renamed into place.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "options.h"

namespace orvan::markwell {

struct FileOutcome {
  bool marked = false;
  std::string error;                  // one line, without the file name
  std::vector<std::string> warnings;  // what qpdf repaired, one line each, without the file name
  std::vector<std::string> notes;     // pages whose frame goes around another box, one line each
  std::filesystem::path output;
  int pages = 0;
};

// What one run must never write onto: every input, and the outputs already written.
struct Written {
  std::vector<std::filesystem::path> inputs;
  std::vector<std::filesystem::path> outputs;
};

FileOutcome MarkFile(const std::string& input, const Options& options, Written& written,
                     const std::function<void(int pagesDone, int pages)>& progress);

}  // namespace orvan::markwell
