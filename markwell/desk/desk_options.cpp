// The options checked and turned into the library's settings.
#include "desk_options.h"

#include <system_error>

#include "options.h"
#include "utf8_path.h"

namespace orvan::markwell::desk {

Result<MarkSettings> MarkSettingsOf(const DeskOptions& options) {
  MarkSettings settings;
  settings.box = options.box;
  settings.withSquares = options.squares;
  if (options.intoFolder) {
    if (options.folder.empty()) return Error{"Choose the folder for the marked files, or let them go beside each file."};
    const std::filesystem::path folder = Utf8Path(options.folder);
    std::error_code error;
    // A relative name would depend on the folder the program was started in, which the person never sees.
    if (!folder.is_absolute())
      return Error{"The folder for the marked files needs its full name, with its drive, not \"" + options.folder + "\"."};
    if (!std::filesystem::is_directory(folder, error))
      return Error{"The folder for the marked files, " + options.folder + ", does not exist."};
    settings.outDir = folder;
  }
  return settings;
}

Result<CheckSettings> CheckSettingsOf(const DeskOptions& options) {
  const auto clearance = ParseClearance(options.clearance);
  if (!clearance)
    return Error{"The clearance must be a distance in millimetres from 0 to 100, such as 2 or 1.5, not \"" +
                 options.clearance + "\"."};
  CheckSettings settings;
  settings.box = options.box;
  settings.clearanceMm = *clearance;
  settings.withPlans = true;
  return settings;
}

}  // namespace orvan::markwell::desk
