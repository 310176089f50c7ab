// Standard Windows controls made from one row of creation arguments: the kinds the forms use, each with the
// styles a person expects of it (tab stops, automatic check boxes, word-wrapping memo, a report list of whole
// rows). A control made in a Unicode window is Unicode, and its caption UTF-8.
#pragma once
#include <windows.h>

#include <string>

namespace orvan::ui {

enum class ControlKind {
  Notebook, Page, Group, Check, Button, Label, Memo, Picture,
  Radio, Edit, DropList, ListView, ListBox, Progress
};

// How a control differs from its kind's defaults.
enum ControlFlags : unsigned {
  kNoFlags = 0,
  kHidden = 1,       // created invisible and never shown
  kDisabled = 2,     // created disabled and never enabled
  kHelpCursor = 4,   // the help cursor over it, although it takes no clicks
  kSmallFont = 8,    // the notebook's tab font
  kLabelFont = 16,   // the slightly smaller label font
  kDefaultButton = 32,  // the button that Enter presses
  kGroupStart = 64,     // the first of a group of radio buttons, which the arrow keys move within
  kMnemonic = 128,      // a label whose "&" underlines the key that moves to the control after it
};

struct ControlArgs {
  ControlKind kind;
  HWND parent;
  int id;
  int x, y, width, height;  // pixels on the screen, already scaled
  std::string caption;
  unsigned flags = kNoFlags;
};

// Creates the control; throws std::runtime_error when Windows refuses.
HWND CreateControl(const ControlArgs& args);

// A font of the face with a character height in pixels at 96 dots per inch, scaled to dpi.
HFONT CreateScaledFont(const char* face, int pixelHeight, int dpi);

// Gives a label the width of its caption in its font, as labels size themselves to their text.
void FitLabelWidth(HWND label);

// The property that marks controls showing the help cursor.
inline constexpr const char* kHelpCursorProperty = "OrvanHelpCursor";

}  // namespace orvan::ui
