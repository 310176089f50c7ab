// Where a marked file goes, and how it gets there: written under a temporary name in the target folder and
// renamed onto the final name only when complete and read back, so that no half-written or broken file ever
// carries the name.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>

#include "error.h"
#include "owned_file.h"

namespace orvan::markwell {

// NAME-marks.pdf beside the input, or in outDir.
std::filesystem::path OutputPathFor(const std::filesystem::path& input,
                                    const std::optional<std::filesystem::path>& outDir);

// A temporary file beside the target; removed on destruction unless committed.
class TempOutput {
public:
  explicit TempOutput(std::filesystem::path target);
  ~TempOutput();
  TempOutput(const TempOutput&) = delete;
  TempOutput& operator=(const TempOutput&) = delete;

  Status open();
  std::FILE* file() const { return file_.get(); }
  const std::filesystem::path& path() const { return temp_; }
  // Completes the file on disk, so that it can be read back before it takes its name.
  Status close();
  // Closes the file when still open and renames it onto the target.
  Status commit();

private:
  std::filesystem::path target_, temp_;
  OwnedFile file_;
  bool created_ = false;
};

}  // namespace orvan::markwell
