// The controls of Markwell's window, one row each in tab order, and where each stands for a size of the client
// area: the list and the cut-plan picture grow with the window, the options and the run's buttons keep their
// size along the bottom.
#pragma once
#include <windows.h>

#include <map>
#include <span>

#include "controls.h"

namespace orvan::markwell::desk {

enum ControlId : int {
  kCancel = IDCANCEL,  // Esc presses it
  kAddFiles = 100,
  kRemove,
  kClear,
  kOpenFolder,
  kFilesLabel,
  kFileList,
  kPageLabel,
  kPageChoice,
  kPlanView,  // not in the table: a window of its own
  kFindingsLabel,
  kFindings,
  kOptions,
  kBoxLabel,
  kBoxChoice,
  kSquares,
  kClearanceLabel,
  kClearance,
  kClearanceUnit,
  kOutputLabel,
  kBeside,
  kIntoFolder,
  kFolder,
  kBrowse,
  kStatus,
  kProgress,
  kMark,
  kCheck,
};

struct DeskControl {
  ControlId id;
  orvan::ui::ControlKind kind;
  const char* caption;
  unsigned flags = orvan::ui::kNoFlags;
};

// Every control of the window but the picture, in tab order.
std::span<const DeskControl> DeskControls();

// The smallest client area at 96 dots per inch in which nothing overlaps.
inline constexpr SIZE kMinimumClient{700, 520};
// The client area a new window gets at 96 dots per inch.
inline constexpr SIZE kFirstClient{960, 640};

// Where each control and the picture stand in a client area of this size, at dpi.
std::map<int, RECT> LayOutDesk(SIZE client, int dpi);

}  // namespace orvan::markwell::desk
