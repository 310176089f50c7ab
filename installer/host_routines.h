// The detection and installation routines behind the rows of the host-version table. The table is pure and
// builds natively; the routines need Windows, so a row names its routines by its family and this binding,
// which lives with the routines, gives each family its functions.
#pragma once
#include "host_versions.h"
#include "report_memo.h"

namespace orvan::installer {

using InstallRoutine = void (*)(const HostVersion& host, ReportMemo& report);

struct HostRoutines {
  // Whether the row's version is present: its boxes start ticked and enabled. The CC row's detection also
  // fills IllustratorCCVersions, which its routines walk.
  bool (*detect)(const HostVersion& host);
  InstallRoutine installPlugin;   // for a ticked box on the page "Cutrix Plug-in"
  InstallRoutine installPalette;  // for a ticked box on the page "Palette"
};

const HostRoutines& RoutinesOf(const HostVersion& host);

}  // namespace orvan::installer
