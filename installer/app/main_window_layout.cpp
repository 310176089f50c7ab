// The main window's controls, in the terms of its layout table.
#include "main_window_layout.h"

#include <iterator>
#include <vector>

#include "host_versions.h"

namespace orvan::installer {

using enum orvan::ui::ControlKind;
using orvan::ui::kDisabled;
using orvan::ui::kHelpCursor;
using orvan::ui::kHidden;
using orvan::ui::kLabelFont;
using orvan::ui::kSmallFont;

namespace {

using orvan::installer::HostBox;
using orvan::installer::HostPage;
using orvan::installer::HostVersion;

// The fixed controls; the host versions' check boxes come from their table.
// Plug-in boxes: columns at 15 and 184; palette boxes: columns at 13 and 175; rows 24 pixels apart from 32.
constexpr int kCxLeft = 15, kCxRight = 184, kPalLeft = 13, kPalRight = 175;
constexpr int Row(int n) { return 32 + 24 * (n - 1); }
constexpr int kBoxWidth = 160, kBoxHeight = 17;

const ControlRow kControls[] = {
    // name              kind      parent        x    y    w    h    caption
    {"tnMain",           Notebook, "",           0,   0, 397, 477, "", kSmallFont},
    {"bntFullInstall",   Button,   "",           0, 479, 397,  38, "&Full Installation"},
    {"tpInstall",        Page,     "tnMain",     0,   0,   0,   0, "Install"},
    {"tpCutrix",         Page,     "tnMain",     0,   0,   0,   0, "Cutrix Plug-in"},
    {"tpPalette",        Page,     "tnMain",     0,   0,   0,   0, "Palette"},
    {"tpReport",         Page,     "tnMain",     0,   0,   0,   0, "Installation Report"},

    // Page "Install"
    {"gbCx",             Group,    "tpInstall",  8,  16, 369,  65, "Cutrix Plug-in"},
    {"imgCx",            Picture,  "gbCx",       8,  25,  32,  32, "PLUGIN"},
    {"btnDetailCx",      Button,   "gbCx",     192,  32,  75,  25, "Details..."},
    {"btnInstallCx",     Button,   "gbCx",     280,  32,  75,  25, "Install"},
    {"gbPal",            Group,    "tpInstall",  7,  87, 369,  65, "Palette"},
    {"imgPal",           Picture,  "gbPal",      9,  25,  32,  32, "PALETTE"},
    {"btnDetailPal",     Button,   "gbPal",    192,  32,  75,  25, "Details..."},
    {"btnInstallPal",    Button,   "gbPal",    280,  32,  75,  25, "Install"},
    {"lblVBA",           Label,    "tpInstall",  9, 336, 292,  13,
     "Visual Basic for Applications is installed with your CorelDRAW!", kDisabled | kHelpCursor | kLabelFont},
    // The blank after "Information" is the caption as the form has always had it.
    {"gbInfo",           Group,    "tpInstall",  8, 360, 368,  73, "Information ", kHidden},
    {"lblScribo",        Label,    "gbInfo",    24,  24, 200,  13, "Scribo is NOT installed!"},
};

// The groups of the pages "Cutrix Plug-in" and "Palette", each filled with its boxes from the host-version
// table, and the page "Installation Report" after them.
struct BoxGroup {
  ControlRow row;
  HostPage page;
  bool corel;
};
const BoxGroup kGroups[] = {
    {{"gbCxAdobe",       Group,    "tpCutrix",   8,  16, 368, 213, "Adobe Illustrator"}, HostPage::Plugin, false},
    {{"gbCxCorel",       Group,    "tpCutrix",   8, 243, 368, 182, "CorelDRAW"}, HostPage::Plugin, true},
    {{"GroupBox1",       Group,    "tpPalette",  7,  17, 369, 163, "Adobe Illustrator"}, HostPage::Palette, false},
    {{"GroupBox2",       Group,    "tpPalette",  7, 186, 369, 192, "CorelDRAW"}, HostPage::Palette, true},
};
const ControlRow kReport{"mReport", Memo, "tpReport", 8, 8, 369, 430, ""};

std::vector<ControlRow> AllControls() {
  std::vector<ControlRow> rows(std::begin(kControls), std::end(kControls));
  for (const BoxGroup& group : kGroups) {
    rows.push_back(group.row);
    for (const HostVersion& host : HostVersions()) {
      const HostBox& box = BoxOn(host, group.page);
      if (!box.name || IsCorel(host) != group.corel) continue;
      const bool plugin = group.page == HostPage::Plugin;
      const int x = plugin ? (box.column ? kCxRight : kCxLeft) : (box.column ? kPalRight : kPalLeft);
      rows.push_back({box.name, Check, group.row.name, x, Row(box.row), kBoxWidth, kBoxHeight, host.caption});
    }
  }
  rows.push_back(kReport);
  return rows;
}

}  // namespace

std::span<const ControlRow> MainWindowControls() {
  static const std::vector<ControlRow> rows = AllControls();
  return rows;
}

}  // namespace orvan::installer
