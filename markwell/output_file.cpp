// Output naming and the temporary file.
#include "output_file.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#include "platform.h"
#include "utf8_path.h"

namespace fs = std::filesystem;

namespace orvan::markwell {

fs::path OutputPathFor(const fs::path& input, const std::optional<fs::path>& outDir) {
  fs::path name = input.filename();
  const std::string extension = Utf8Text(name.extension());
  bool isPdf = extension.size() == 4;
  for (std::size_t i = 0; isPdf && i < 4; ++i) isPdf = std::tolower(static_cast<unsigned char>(extension[i])) == ".pdf"[i];
  const fs::path stem = isPdf ? name.stem() : name;
  const fs::path marked = Utf8Path(Utf8Text(stem) + "-marks.pdf");
  return outDir ? *outDir / marked : input.parent_path() / marked;
}

TempOutput::TempOutput(fs::path target) : target_(std::move(target)) {}

TempOutput::~TempOutput() {
  file_.reset();
  if (created_) {
    std::error_code ignored;
    fs::remove(temp_, ignored);
  }
}

Status TempOutput::open() {
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string suffix = "." + std::to_string(random() % 1000000000u) + ".tmp";
    temp_ = target_;
    temp_ += Utf8Path(suffix);
    std::error_code error;
    if (fs::exists(temp_, error)) continue;
    file_ = platform::OpenFile(temp_, "wb");
    if (!file_) return Error{std::strerror(errno)};
    created_ = true;
    return std::nullopt;
  }
  return Error{"no free temporary name"};
}

Status TempOutput::close() {
  if (!file_) return std::nullopt;
  const bool flushed = std::fflush(file_.get()) == 0;
  const bool closed = std::fclose(file_.release()) == 0;
  if (!flushed || !closed) return Error{std::strerror(errno)};
  return std::nullopt;
}

Status TempOutput::commit() {
  if (auto error = close()) return error;
  if (auto error = platform::MoveOnto(temp_, target_)) return error;
  created_ = false;
  return std::nullopt;
}

}  // namespace orvan::markwell
