// The window's control table and its layout, in pixels at 96 dots per inch scaled to the window's.
#include "desk_layout.h"

#include <algorithm>

#include "window.h"

namespace orvan::markwell::desk {

using orvan::ui::ControlKind;

namespace {

const DeskControl kControls[] = {
    {kAddFiles, ControlKind::Button, "&Add files..."},
    {kRemove, ControlKind::Button, "&Remove"},
    {kClear, ControlKind::Button, "C&lear"},
    {kOpenFolder, ControlKind::Button, "Open output f&older"},
    {kFilesLabel, ControlKind::Label, "PDF &files:", orvan::ui::kMnemonic},
    {kFileList, ControlKind::ListView, ""},
    {kPageLabel, ControlKind::Label, "Cut plan of &page:", orvan::ui::kMnemonic},
    {kPageChoice, ControlKind::DropList, ""},
    {kFindingsLabel, ControlKind::Label, "Fi&ndings:", orvan::ui::kMnemonic},
    {kFindings, ControlKind::ListBox, ""},
    {kOptions, ControlKind::Group, "Options"},
    {kBoxLabel, ControlKind::Label, "Artwork &box:", orvan::ui::kMnemonic},
    {kBoxChoice, ControlKind::DropList, ""},
    {kSquares, ControlKind::Check, "Cut-out s&quares"},
    {kClearanceLabel, ControlKind::Label, "Check &clearance:", orvan::ui::kMnemonic},
    {kClearance, ControlKind::Edit, ""},
    {kClearanceUnit, ControlKind::Label, "mm"},
    {kOutputLabel, ControlKind::Label, "Marked files go:"},
    {kBeside, ControlKind::Radio, "Beside each &input file", orvan::ui::kGroupStart},
    {kIntoFolder, ControlKind::Radio, "Into &this folder:"},
    {kFolder, ControlKind::Edit, "", orvan::ui::kGroupStart},
    {kBrowse, ControlKind::Button, "Bro&wse..."},
    {kStatus, ControlKind::Label, ""},
    {kProgress, ControlKind::Progress, ""},
    {kMark, ControlKind::Button, "&Mark", orvan::ui::kDefaultButton},
    {kCheck, ControlKind::Button, "C&heck"},
    {kCancel, ControlKind::Button, "Cancel"},
};

// Lengths at 96 dots per inch.
constexpr int kMargin = 10, kGap = 8, kButtonHeight = 26, kFieldHeight = 23, kLabelHeight = 16, kBoxHeight = 20;
constexpr int kRunButtonWidth = 90, kGroupHeight = 88, kFindingsHeight = 110;

}  // namespace

std::span<const DeskControl> DeskControls() { return kControls; }

std::map<int, RECT> LayOutDesk(SIZE client, int dpi) {
  // Everything is placed in 96-dpi units in a client area scaled back to them, then scaled once: the controls
  // keep their proportions at every scale.
  const int width = std::max<int>(MulDiv(client.cx, 96, dpi), kMinimumClient.cx);
  const int height = std::max<int>(MulDiv(client.cy, 96, dpi), kMinimumClient.cy);
  std::map<int, RECT> at;
  const auto place = [&](int id, int x, int y, int w, int h) { at[id] = RECT{x, y, x + w, y + h}; };

  // Top: the list's buttons, the folder button at the right.
  int x = kMargin;
  place(kAddFiles, x, kMargin, 100, kButtonHeight);
  place(kRemove, x += 100 + kGap, kMargin, 80, kButtonHeight);
  place(kClear, x += 80 + kGap, kMargin, 80, kButtonHeight);
  place(kOpenFolder, width - kMargin - 140, kMargin, 140, kButtonHeight);

  // Bottom, from below: the run's buttons with the progress bar, the status line, the options.
  const int buttonsTop = height - kMargin - kButtonHeight;
  int right = width - kMargin;
  for (int id : {kCancel, kCheck, kMark}) {
    place(id, right - kRunButtonWidth, buttonsTop, kRunButtonWidth, kButtonHeight);
    right -= kRunButtonWidth + kGap;
  }
  place(kProgress, kMargin, buttonsTop + 4, right - kMargin, kButtonHeight - 8);
  const int statusTop = buttonsTop - kGap - kLabelHeight;
  place(kStatus, kMargin, statusTop, width - 2 * kMargin, kLabelHeight);
  const int groupTop = statusTop - kGap - kGroupHeight;
  place(kOptions, kMargin, groupTop, width - 2 * kMargin, kGroupHeight);
  const int row1 = groupTop + 22, row2 = groupTop + 54;
  x = kMargin + 12;
  place(kBoxLabel, x, row1 + 4, 80, kLabelHeight);
  place(kBoxChoice, x += 80, row1, 230, 200);  // a drop-down list's height includes its list
  place(kSquares, x += 230 + 16, row1 + 2, 130, kBoxHeight);
  place(kClearanceLabel, x += 130 + 16, row1 + 4, 104, kLabelHeight);
  place(kClearance, x += 104, row1, 50, kFieldHeight);
  place(kClearanceUnit, x += 50 + 6, row1 + 4, 30, kLabelHeight);
  x = kMargin + 12;
  place(kOutputLabel, x, row2 + 4, 96, kLabelHeight);
  place(kBeside, x += 96, row2 + 2, 160, kBoxHeight);
  place(kIntoFolder, x += 160 + 10, row2 + 2, 116, kBoxHeight);
  x += 116 + 4;
  const int browseLeft = width - kMargin - 12 - 86;
  place(kFolder, x, row2, browseLeft - kGap - x, kFieldHeight);
  place(kBrowse, browseLeft, row2 - 1, 86, kButtonHeight - 1);

  // The middle: the list at the left, the cut plan with its page and findings at the right.
  const int labelsTop = kMargin + kButtonHeight + kGap + 4, top = labelsTop + kLabelHeight + 6;
  const int bottom = groupTop - kGap;
  const int panelWidth = std::clamp((width - 2 * kMargin - kGap) * 2 / 5, 260, 640);
  const int panelLeft = width - kMargin - panelWidth;
  place(kFilesLabel, kMargin, labelsTop, 120, kLabelHeight);
  place(kFileList, kMargin, top, panelLeft - kGap - kMargin, bottom - top);
  place(kPageLabel, panelLeft, labelsTop, 110, kLabelHeight);
  place(kPageChoice, panelLeft + 110, labelsTop - 4, panelWidth - 110, 300);
  const int findingsTop = bottom - kFindingsHeight;
  place(kPlanView, panelLeft, top, panelWidth, findingsTop - kLabelHeight - 4 - kGap - top);
  place(kFindingsLabel, panelLeft, findingsTop - kLabelHeight - 4, 120, kLabelHeight);
  place(kFindings, panelLeft, findingsTop, panelWidth, kFindingsHeight);

  for (auto& [id, r] : at) {
    r = RECT{orvan::ui::Scaled(r.left, dpi), orvan::ui::Scaled(r.top, dpi), orvan::ui::Scaled(r.right, dpi),
             orvan::ui::Scaled(r.bottom, dpi)};
  }
  return at;
}

}  // namespace orvan::markwell::desk
