// An input file opened, after the checks a user needs a clear reason for: it exists, is no folder, is not empty
// and starts like a PDF file; then read as PDF.
#pragma once

#include <filesystem>
#include <memory>

#include "error.h"
#include "owned_file.h"
#include "pdf_document.h"

namespace orvan::markwell {

// The file is at its start.
Result<OwnedFile> OpenInput(const std::filesystem::path& path);

Result<std::unique_ptr<PdfDocument>> OpenPdf(const std::filesystem::path& path, PdfDocument::Use use);

}  // namespace orvan::markwell
