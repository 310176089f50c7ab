// The handover's bytes: a tag, the action, then the UTF-8 names, each ended by a zero byte (which no file name
// holds).
#include "handover.h"

#include "utf8_path.h"

namespace orvan::markwell::desk {
namespace {

constexpr std::string_view kTag{"orvan-markwell-desk-1\0", 22};
constexpr std::size_t kMostFiles = 100000;

char ActionLetter(StartAction action) {
  switch (action) {
    case StartAction::Mark: return 'm';
    case StartAction::Check: return 'c';
    case StartAction::None: break;
  }
  return 'n';
}

}  // namespace

std::string EncodeHandover(const Handover& handover) {
  std::string bytes(kTag);
  bytes += ActionLetter(handover.action);
  bytes += '\0';
  for (const auto& file : handover.files) {
    bytes += Utf8Text(file);
    bytes += '\0';
  }
  return bytes;
}

std::optional<Handover> DecodeHandover(std::string_view bytes) {
  if (bytes.substr(0, kTag.size()) != kTag || bytes.size() < kTag.size() + 2 || bytes[kTag.size() + 1] != '\0')
    return std::nullopt;
  Handover handover;
  switch (bytes[kTag.size()]) {
    case 'm': handover.action = StartAction::Mark; break;
    case 'c': handover.action = StartAction::Check; break;
    case 'n': handover.action = StartAction::None; break;
    default: return std::nullopt;
  }
  std::string_view names = bytes.substr(kTag.size() + 2);
  while (!names.empty()) {
    const auto end = names.find('\0');
    if (end == std::string_view::npos || end == 0 || handover.files.size() == kMostFiles) return std::nullopt;
    std::filesystem::path file;
    try {
      file = Utf8Path(std::string(names.substr(0, end)));
    } catch (const std::exception&) {  // not UTF-8: not from this program
      return std::nullopt;
    }
    if (!file.is_absolute()) return std::nullopt;
    handover.files.push_back(std::move(file));
    names.remove_prefix(end + 1);
  }
  return handover;
}

}  // namespace orvan::markwell::desk
