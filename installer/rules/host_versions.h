// The one table of host versions the installer offers: from it the window lays out its check boxes,
// detection ticks them and the installation pass calls the routines. Adding a version is one row here;
// its group grows by itself when the row opens a new row of boxes.
#pragma once
#include <span>

namespace orvan::installer {

// Which host a row is, and so which group box holds its boxes, which sections of the installation pass
// install it, and which detection and routines serve it (bound to the family where the routines live).
enum class HostFamily {
  Illustrator,    // one version by its registry key (version and suffix)
  IllustratorCC,  // every detected CC version at once
  Corel,          // one version by its CorelDRAW or Corel DESIGNER key
};
inline constexpr int kHostFamilyCount = 3;

// A check box on one page: its component name, its column (0 or 1) and row (from 1) in its group.
// A null name: the version has no box on that page.
struct HostBox {
  const char* name;
  int column, row;
};

struct HostVersion {
  HostFamily family;
  const char* caption;  // of both check boxes
  const char* version;  // as the routines take it; "" for the CC row
  const char* suffix;   // ".1" for CS5.1, "" otherwise
  HostBox plugin;       // page "Cutrix Plug-in"
  HostBox palette;      // page "Palette"
};

// The two pages that hold boxes of host versions, and in each the Illustrator group and the CorelDRAW group.
enum class HostPage { Plugin, Palette };
inline const HostBox& BoxOn(const HostVersion& host, HostPage page) {
  return page == HostPage::Plugin ? host.plugin : host.palette;
}
inline bool IsCorel(const HostVersion& host) { return host.family == HostFamily::Corel; }

// Illustrator CS to CS6, Illustrator CC, CorelDRAW X3 to 2025: the order of the boxes, of detection and
// of the routine calls within a section.
std::span<const HostVersion> HostVersions();

}  // namespace orvan::installer
