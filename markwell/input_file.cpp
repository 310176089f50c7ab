// Opening an input file.
#include "input_file.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "platform.h"
#include "utf8_path.h"

namespace fs = std::filesystem;

namespace orvan::markwell {
namespace {

// Readers accept the header anywhere in the first 1024 bytes.
bool HasPdfHeader(std::FILE* file) {
  char head[1024];
  const std::size_t read = std::fread(head, 1, sizeof head, file);
  return std::string_view(head, read).find("%PDF-") != std::string_view::npos;
}

}  // namespace

Result<OwnedFile> OpenInput(const fs::path& path) {
  std::error_code error;
  const auto status = fs::status(path, error);
  if (!fs::exists(status)) return Error{"no such file"};
  if (fs::is_directory(status)) return Error{"is a folder, not a PDF file"};
  OwnedFile file = platform::OpenFile(path, "rb");
  if (!file) return Error{std::string("cannot be opened: ") + std::strerror(errno)};
  if (fs::file_size(path, error) == 0 && !error) return Error{"empty file, not a PDF file"};
  if (!HasPdfHeader(file.get())) return Error{"not a PDF file"};
  std::rewind(file.get());
  return file;
}

Result<std::unique_ptr<PdfDocument>> OpenPdf(const fs::path& path, PdfDocument::Use use) {
  auto file = OpenInput(path);
  if (!file) return file.error();
  return PdfDocument::Open(std::move(*file), Utf8Text(path), use);
}

}  // namespace orvan::markwell
