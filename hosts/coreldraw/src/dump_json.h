// The dump of a simulated CorelDRAW run: documents, command bars, commands, palettes, PDFs,
// dialogs (as shown and as the plug-in asked for them), the order of calls, the members the
// plug-in asked for that the host does not offer, and the session record; lengths in millimetres.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scripted_user.h"

namespace orvan::corelsim {

nlohmann::json DumpHost();
nlohmann::json DumpDialogs(const std::vector<scripted::DialogRecord>& dialogs);

}  // namespace orvan::corelsim
