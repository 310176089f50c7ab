// The list view of files: four columns (file, pages, state, result) filled with the rows' texts, whole rows
// selected, in Unicode whatever the names hold.
#pragma once
#include <windows.h>

#include <vector>

#include "file_rows.h"

namespace orvan::markwell::desk {

class FileListView {
public:
  void Attach(HWND list);
  HWND Handle() const { return list_; }
  // The columns' widths for the window's dots per inch.
  void SetDpi(int dpi);
  // The result column takes the room the others leave, so that no row needs scrolling sideways to be read.
  void FitLastColumn();

  void Append(const RowTexts& texts);
  void Update(int row, const RowTexts& texts);
  void Remove(int row);
  void Clear();

  // The selected rows, in order.
  std::vector<int> Selected() const;
  // The selected row with the focus, else the first selected; -1 when none is.
  int Current() const;
  void SelectAll();
  // Selects the row alone, with the focus, and brings it into view.
  void Select(int row);

private:
  void SetText(int row, int column, const std::string& text);
  HWND list_ = nullptr;
  int dpi_ = 96;
};

}  // namespace orvan::markwell::desk
