// The main window's layout as data: every control with its kind, parent, position and size (pixels at 96 dots
// per inch, relative to the parent) and caption; the check boxes are those of the host-version table.
#pragma once
#include <span>

#include "controls.h"

namespace orvan::installer {

struct ControlRow {
  const char* name;
  orvan::ui::ControlKind kind;
  const char* parent;  // "" for the form itself
  int x, y, width, height;
  const char* caption;  // pictures: the icon resource's name
  unsigned flags = orvan::ui::kNoFlags;
};

// Every control of the form, parents before their children.
std::span<const ControlRow> MainWindowControls();

// Design sizes of the form: client area inside the border, border width and the outer size limits.
inline constexpr int kClientWidth = 397;
inline constexpr int kClientHeight = 517;
inline constexpr int kBorderWidth = 8;
inline constexpr int kMinWidth = 424, kMinHeight = 567;
inline constexpr int kMaxWidth = 530, kMaxHeight = 709;

}  // namespace orvan::installer
