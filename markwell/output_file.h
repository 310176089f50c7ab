// Where a marked file goes, and how it gets there: written under a temporary name in the target folder and
// renamed onto the final name only when complete, so that no half-written file ever carries the name.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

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

  // Empty on success, else the reason.
  std::string open();
  std::FILE* file() const { return file_; }
  const std::filesystem::path& path() const { return temp_; }
  // Completes the file on disk, so that it can be read back before it takes its name.
  std::string close();
  // Closes the file when still open and renames it onto the target.
  std::string commit();

private:
  std::filesystem::path target_, temp_;
  std::FILE* file_ = nullptr;
  bool created_ = false;
};

}  // namespace orvan::markwell
