// The main window's controls, in the terms of its layout table.
#include "main_window_layout.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string_view>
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

// The fixed controls; the host versions' check boxes come from their table.
// Plug-in boxes: columns at 15 and 184; palette boxes: columns at 13 and 175; rows 24 pixels apart from 32.
constexpr int kCxLeft = 15, kCxRight = 184, kPalLeft = 13, kPalRight = 175;
constexpr int kRowPitch = 24;
constexpr int Row(int n) { return 32 + kRowPitch * (n - 1); }
constexpr int kBoxWidth = 160, kBoxHeight = 17;

// The form as designed, before its groups grow.
constexpr FormSize kDesignSize{397, 517, 424, 567, 530, 709};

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
// table and sized for the rows of boxes the design gave it; on each page they stand in this order, top down.
struct BoxGroup {
  ControlRow row;
  HostPage page;
  bool corel;
  int designRows;
};
const BoxGroup kGroups[] = {
    {{"gbCxAdobe",       Group,    "tpCutrix",   8,  16, 368, 213, "Adobe Illustrator"}, HostPage::Plugin, false, 7},
    {{"gbCxCorel",       Group,    "tpCutrix",   8, 243, 368, 182, "CorelDRAW"}, HostPage::Plugin, true, 6},
    {{"GroupBox1",       Group,    "tpPalette",  7,  17, 369, 163, "Adobe Illustrator"}, HostPage::Palette, false, 5},
    {{"GroupBox2",       Group,    "tpPalette",  7, 186, 369, 192, "CorelDRAW"}, HostPage::Palette, true, 6},
};
const ControlRow kReport{"mReport", Memo, "tpReport", 8, 8, 369, 430, ""};

bool InGroup(const HostVersion& host, const BoxGroup& group) {
  return BoxOn(host, group.page).name && IsCorel(host) == group.corel;
}

// The height a group grows by: one row's height for each row of boxes beyond its design's rows.
int Growth(const BoxGroup& group) {
  int rows = 0;
  for (const HostVersion& host : HostVersions())
    if (InGroup(host, group)) rows = std::max(rows, BoxOn(host, group.page).row);
  return kRowPitch * std::max(0, rows - group.designRows);
}

struct Layout {
  std::vector<ControlRow> rows;
  FormSize size;
};

Layout MakeLayout() {
  std::vector<ControlRow> groups;
  std::map<std::string_view, int> pageGrowth;  // a grown group pushes the groups below it down
  for (const BoxGroup& group : kGroups) {
    ControlRow row = group.row;
    int& grown = pageGrowth[row.parent];
    const int added = Growth(group);
    row.y += grown;
    row.height += added;
    grown += added;
    groups.push_back(row);
    for (const HostVersion& host : HostVersions()) {
      if (!InGroup(host, group)) continue;
      const HostBox& box = BoxOn(host, group.page);
      const bool plugin = group.page == HostPage::Plugin;
      const int x = plugin ? (box.column ? kCxRight : kCxLeft) : (box.column ? kPalRight : kPalLeft);
      groups.push_back({box.name, Check, row.name, x, Row(box.row), kBoxWidth, kBoxHeight, host.caption});
    }
  }
  // The notebook, its pages and the report grow with the tallest page; the button below moves down.
  int growth = 0;
  for (const auto& [page, grown] : pageGrowth) growth = std::max(growth, grown);
  Layout layout{{std::begin(kControls), std::end(kControls)}, kDesignSize};
  for (ControlRow& row : layout.rows) {
    if (row.name == std::string_view("tnMain")) row.height += growth;
    if (row.name == std::string_view("bntFullInstall")) row.y += growth;
  }
  layout.rows.insert(layout.rows.end(), groups.begin(), groups.end());
  ControlRow report = kReport;
  report.height += growth;
  layout.rows.push_back(report);
  layout.size.clientHeight += growth;
  layout.size.minHeight += growth;
  layout.size.maxHeight += growth;
  return layout;
}

const Layout& TheLayout() {
  static const Layout layout = MakeLayout();
  return layout;
}

}  // namespace

std::span<const ControlRow> MainWindowControls() { return TheLayout().rows; }

const FormSize& MainWindowSize() { return TheLayout().size; }

}  // namespace orvan::installer
