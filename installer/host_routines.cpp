// Each host family's detection and installation routines, called with the row's version text and suffix.
#include "host_routines.h"

#include <iterator>
#include <string>

#include "host_detection.h"
#include "routines/host_installation.h"

namespace orvan::installer {
namespace {

// In the order of HostFamily.
constexpr HostRoutines kRoutines[] = {
    // Illustrator: one version by its class key
    {[](const HostVersion& host) { return IsIllustratorInstalled(std::string(host.version) + host.suffix); },
     [](const HostVersion& host, ReportMemo& report) { InstallIllustratorPlugin(host.version, host.suffix, report); },
     [](const HostVersion& host, ReportMemo& report) { InstallIllustratorPalettes(host.version, host.suffix, report); }},
    // IllustratorCC: every version found from 17 up, at once
    {[](const HostVersion&) { return DetectIllustratorCC(); },
     [](const HostVersion&, ReportMemo& report) { InstallIllustratorCCPlugins(report); },
     [](const HostVersion&, ReportMemo& report) { InstallIllustratorCCPalettes(report); }},
    // Corel: one version by its CorelDRAW or Corel DESIGNER key
    {[](const HostVersion& host) { return IsCorelInstalled(host.version); },
     [](const HostVersion& host, ReportMemo& report) { InstallCorelPlugin(host.version, report); },
     [](const HostVersion& host, ReportMemo& report) { InstallCorelPalette(host.version, report); }},
};
static_assert(std::size(kRoutines) == kHostFamilyCount, "one set of routines per host family");

}  // namespace

const HostRoutines& RoutinesOf(const HostVersion& host) { return kRoutines[static_cast<int>(host.family)]; }

}  // namespace orvan::installer
