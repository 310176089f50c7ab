// The list view's rows and columns.
#include "file_list_view.h"

#include <commctrl.h>

#include "unicode_text.h"
#include "window.h"

namespace orvan::markwell::desk {
namespace {

struct Column {
  const wchar_t* title;
  int width;  // at 96 dots per inch
  int format;
};

const Column kColumns[] = {
    {L"File", 160, LVCFMT_LEFT}, {L"Pages", 46, LVCFMT_RIGHT}, {L"State", 110, LVCFMT_LEFT}, {L"Result", 320, LVCFMT_LEFT}};

}  // namespace

void FileListView::Attach(HWND list) {
  list_ = list;
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
  for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.pszText = const_cast<wchar_t*>(kColumns[i].title);
    column.cx = kColumns[i].width;
    column.fmt = kColumns[i].format;
    SendMessageW(list_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
}

void FileListView::SetDpi(int dpi) {
  dpi_ = dpi;
  for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
    SendMessageW(list_, LVM_SETCOLUMNWIDTH, i, orvan::ui::Scaled(kColumns[i].width, dpi));
  FitLastColumn();
}

void FileListView::FitLastColumn() {
  const int last = static_cast<int>(std::size(kColumns)) - 1;
  RECT client{};
  GetClientRect(list_, &client);
  int others = 0;
  for (int i = 0; i < last; ++i) others += static_cast<int>(SendMessageW(list_, LVM_GETCOLUMNWIDTH, i, 0));
  const int room = client.right - others;
  const int least = orvan::ui::Scaled(kColumns[last].width / 2, dpi_);
  SendMessageW(list_, LVM_SETCOLUMNWIDTH, last, room > least ? room : least);
}

void FileListView::SetText(int row, int column, const std::string& text) {
  std::wstring wide = orvan::ui::Wide(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(list_, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

void FileListView::Append(const RowTexts& texts) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
  std::wstring file = orvan::ui::Wide(texts.file);
  item.pszText = file.data();
  const int row = static_cast<int>(SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  if (row >= 0) Update(row, texts);
}

void FileListView::Update(int row, const RowTexts& texts) {
  SetText(row, 0, texts.file);
  SetText(row, 1, texts.pages);
  SetText(row, 2, texts.state);
  SetText(row, 3, texts.result);
}

void FileListView::Remove(int row) { SendMessageW(list_, LVM_DELETEITEM, row, 0); }

void FileListView::Clear() { SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0); }

std::vector<int> FileListView::Selected() const {
  std::vector<int> rows;
  for (int row = -1; (row = static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, row, LVNI_SELECTED))) >= 0;)
    rows.push_back(row);
  return rows;
}

int FileListView::Current() const {
  const int focused = static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, -1, LVNI_FOCUSED | LVNI_SELECTED));
  return focused >= 0 ? focused : static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, -1, LVNI_SELECTED));
}

void FileListView::Select(int row) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED;
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
  item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list_, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  SendMessageW(list_, LVM_ENSUREVISIBLE, row, FALSE);
}

void FileListView::SelectAll() {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED;
  item.state = LVIS_SELECTED;
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

}  // namespace orvan::markwell::desk
