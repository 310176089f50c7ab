// Where the window keeps a person's choices between starts, as Windows programs do: one value each under
// HKEY_CURRENT_USER\Software\Orvan\Markwell (the options, and the folder the open dialog last showed).
#pragma once

#include <string>

#include "desk_options.h"

namespace orvan::markwell::desk {

inline constexpr const wchar_t* kSettingsKey = L"Software\\Orvan\\Markwell";

// The stored options; what is missing or not understood keeps its default.
DeskOptions LoadOptions();
// False when the registry refused them.
bool SaveOptions(const DeskOptions& options);

// UTF-8; empty when none is stored.
std::string LoadAddFolder();
void SaveAddFolder(const std::string& folder);

}  // namespace orvan::markwell::desk
