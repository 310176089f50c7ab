// Watches the plug-in's own calls for message boxes and save dialogs: its import table is pointed
// at recorders that note owner, caption, text, style, flags and filter, then let Windows show them.
#pragma once
#include <windows.h>

namespace orvan::corelsim {

// Points the module's imports of MessageBoxA/W and GetSaveFileNameA/W at the recorders.
void WatchPluginDialogs(HMODULE plugin);

}  // namespace orvan::corelsim
