// The main window's layout as data: every control with its kind, parent, position and size (pixels at 96 dots
// per inch, relative to the parent) and caption; the check boxes are those of the host-version table, and their
// group boxes, pages and the form grow by one row's height for each row of boxes the design did not have.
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

// The form's size in pixels at 96 dots per inch: its client area inside the border, and its outer size limits.
struct FormSize {
  int clientWidth, clientHeight;
  int minWidth, minHeight;
  int maxWidth, maxHeight;
};

// The design's size, grown by the height that the host-version table's boxes need beyond the design's rows.
const FormSize& MainWindowSize();

inline constexpr int kBorderWidth = 8;

}  // namespace orvan::installer
