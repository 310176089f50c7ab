// An input file opened for reading, after the checks a user needs a clear reason for: it exists, is no folder,
// is not empty and starts like a PDF file.
#pragma once

#include <filesystem>

#include "error.h"
#include "owned_file.h"

namespace orvan::markwell {

// The file is at its start.
Result<OwnedFile> OpenInput(const std::filesystem::path& path);

}  // namespace orvan::markwell
