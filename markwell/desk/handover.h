// What a later start of the window program hands to the window that collects a burst of starts (Explorer starts
// the program once per selected file): its action and its files as one message, read back with care, since any
// program on the desktop can send one. No platform header here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desk_command.h"

namespace orvan::markwell::desk {

struct Handover {
  StartAction action = StartAction::None;
  std::vector<std::filesystem::path> files;  // absolute
};

std::string EncodeHandover(const Handover& handover);
// Nothing when the bytes are not a handover of this program: another format, a name that is not absolute, too
// many names.
std::optional<Handover> DecodeHandover(std::string_view bytes);

}  // namespace orvan::markwell::desk
