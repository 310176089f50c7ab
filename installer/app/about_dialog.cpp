// The About dialog: creation from its design values, the version texts, the modal loop.
#include "about_dialog.h"

#include <stdexcept>

#include "controls.h"
#include "version_text.h"

namespace orvan::installer {

using orvan::ui::Scaled;

namespace {

constexpr int kLogoId = 200, kDescriptionId = 201, kVersionId = 202, kCopyrightId = 203;
constexpr COLORREF kLabelColour = RGB(180, 180, 180);
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int kClientWidth = 341, kClientHeight = 200;

// Loads a bitmap resource as a DIB section; with premultiply, a 32-bit one gets its colours multiplied by its
// alpha, as AlphaBlend expects of a picture with straight alpha.
orvan::ui::Bitmap LoadPicture(const char* name, SIZE& size, bool premultiply) {
  orvan::ui::Bitmap bitmap(static_cast<HBITMAP>(
      LoadImageA(orvan::ui::ThisModule(), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  DIBSECTION dib{};
  if (!bitmap || !GetObjectA(bitmap.get(), sizeof dib, &dib)) return {};
  size = {dib.dsBm.bmWidth, dib.dsBm.bmHeight};
  if (premultiply && dib.dsBm.bmBitsPixel == 32 && dib.dsBm.bmBits) {
    auto* pixel = static_cast<BYTE*>(dib.dsBm.bmBits);
    for (LONG i = 0; i < dib.dsBm.bmWidth * dib.dsBm.bmHeight; ++i, pixel += 4)
      for (int c = 0; c < 3; ++c) pixel[c] = static_cast<BYTE>(pixel[c] * pixel[3] / 255);
  }
  return bitmap;
}

}  // namespace

TAboutDlg::TAboutDlg(HWND owner) : owner_(owner) {}

TAboutDlg::~TAboutDlg() {
  // The window goes before the icons and fonts it shows.
  if (Handle()) DestroyWindow(Handle());
  if (icon_) DestroyIcon(icon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
}

HWND TAboutDlg::AddControl(const char* className, DWORD style, int id, RECT design, const std::string& caption) {
  // Placed and given its font by ApplyDpi.
  HWND control = CreateWindowExA(0, className, caption.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                                 imagePanel1_.Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 orvan::ui::ThisModule(), nullptr);
  if (!control) throw std::runtime_error("Cannot create the About dialog");
  placed_.push_back({control, design});
  return control;
}

SIZE TAboutDlg::OuterSize(int dpi) const {
  RECT frame{0, 0, Scaled(kClientWidth, dpi), Scaled(kClientHeight, dpi)};
  AdjustWindowRectEx(&frame, kDialogStyle, FALSE, kDialogExStyle);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

void TAboutDlg::ApplyDpi(int dpi) {
  orvan::ui::Font formFont(orvan::ui::CreateScaledFont("Tahoma", 11, dpi));
  orvan::ui::Font labelFont(orvan::ui::CreateScaledFont("MS Sans Serif", 11, dpi));
  SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(formFont.get()), FALSE);
  for (const Placed& control : placed_) {
    const RECT& r = control.design;
    MoveWindow(control.window, Scaled(r.left, dpi), Scaled(r.top, dpi), Scaled(r.right - r.left, dpi),
               Scaled(r.bottom - r.top, dpi), FALSE);
    SendMessageA(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(labelFont.get()), FALSE);
  }
  // The controls show the new fonts now, so the old ones can go.
  formFont_ = std::move(formFont);
  labelFont_ = std::move(labelFont);
  FillClientArea();
}

void TAboutDlg::FillClientArea() {
  RECT client{};
  GetClientRect(Handle(), &client);
  imagePanel1_.SetBounds(0, 0, client.right, client.bottom);
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TAboutDlg::CreateForm() {
  HINSTANCE module = orvan::ui::ThisModule();
  RegisterWindowClass({.name = kClassName});
  // Opened on the monitor of its owner, at that monitor's scale.
  int dpi = owner_ ? orvan::ui::WindowDpi(owner_) : orvan::ui::SystemDpi();
  SIZE size = OuterSize(dpi);
  CreateHandle({.className = kClassName,
                .caption = "About",
                .style = kDialogStyle,
                .exStyle = kDialogExStyle,
                .x = (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2,
                .y = (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2,
                .width = size.cx,
                .height = size.cy,
                .parent = owner_});
  icon_ = static_cast<HICON>(LoadImageA(module, "ABOUTICON", IMAGE_ICON, 32, 32, 0));
  smallIcon_ = static_cast<HICON>(LoadImageA(module, "ABOUTICON", IMAGE_ICON, 16, 16, 0));
  SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));

  imagePanel1_.SetCaption("");
  imagePanel1_.SetBackgroundColor(RGB(255, 255, 255));
  SIZE tileSize{};
  orvan::ui::Bitmap tile = LoadPicture("ABOUTTILE", tileSize, false);
  imagePanel1_.SetImage(tile.get());
  imagePanel1_.CreateIn(Handle());

  logo_ = LoadPicture("ABOUTLOGO", logoSize_, true);
  // Design rectangles: left, top, right, bottom.
  imgCompany_ = AddControl("STATIC", SS_OWNERDRAW, kLogoId, {16, 16, 325, 116}, "");
  lblDescription_ =
      AddControl("STATIC", SS_LEFT | SS_NOPREFIX, kDescriptionId, {16, 136, 325, 150}, "lblDescription");
  lblVersion_ = AddControl("STATIC", SS_LEFT | SS_NOPREFIX, kVersionId, {16, 155, 242, 169}, "lblVersion");
  // The copyright line may take two lines beside the button rather than run under it.
  lblCopyright_ = AddControl("STATIC", SS_LEFT | SS_NOPREFIX, kCopyrightId, {16, 174, 242, 200}, "lblCopyright");
  cmdOK_ = AddControl("BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, {250, 162, 325, 187}, "OK");
  ApplyDpi(dpi);
}

void TAboutDlg::FormCreate() {
  std::string name = ExecutableFileName();
  VersionInfoReader versionInfo;
  if (!versionInfo.Loaded()) {
    SetWindowTextA(Handle(), ("About " + name).c_str());
    SetWindowTextA(lblVersion_, "");
    SetWindowTextA(lblCopyright_, "");
    SetWindowTextA(lblDescription_, name.c_str());
    return;
  }
  SetWindowTextA(Handle(), ("About " + versionInfo.Value("ProductName")).c_str());
  SetWindowTextA(lblVersion_, ("Version: " + versionInfo.Value("FileVersion")).c_str());
  SetWindowTextA(lblCopyright_, versionInfo.Value("LegalCopyright").c_str());
  SetWindowTextA(lblDescription_, versionInfo.Value("FileDescription").c_str());
}

int TAboutDlg::ShowModal() {
  CreateForm();
  FormCreate();
  modalResult_ = 0;
  if (owner_) EnableWindow(owner_, FALSE);
  ShowWindow(Handle(), SW_SHOW);
  UpdateWindow(Handle());
  SetFocus(cmdOK_);
  MSG message{};
  while (modalResult_ == 0 && Handle()) {
    BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      // The program is ending: leave the loop and let the main loop see the request too.
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      if (!modalResult_) modalResult_ = IDCANCEL;
      break;
    }
    if (!IsDialogMessageA(Handle(), &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  // The owner comes back before the dialog goes, so that it, not another program, becomes active.
  if (owner_) EnableWindow(owner_, TRUE);
  if (Handle()) ShowWindow(Handle(), SW_HIDE);
  return modalResult_;
}

void TAboutDlg::DrawLogo(const DRAWITEMSTRUCT& item) {
  if (!logo_) return;
  orvan::ui::MemoryDC source(item.hDC);
  orvan::ui::Selection select(source.get(), logo_.get());
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  const RECT& r = item.rcItem;
  AlphaBlend(item.hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, source.get(), 0, 0, logoSize_.cx,
             logoSize_.cy, blend);
}

LRESULT TAboutDlg::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Esc arrives as IDCANCEL: it presses OK.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) modalResult_ = IDOK;
      return 0;
    case DM_GETDEFID:
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_CLOSE:
      modalResult_ = IDCANCEL;
      return 0;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, kLabelColour);
      SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    case WM_DPICHANGED: {
      // Moved to a monitor of another scale: the suggested rectangle holds the design client area at it.
      orvan::ui::TakeSuggestedRect(Handle(), lParam);
      ApplyDpi(LOWORD(wParam));
      return 0;
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == kLogoId) DrawLogo(*item);
      return TRUE;
    }
  }
  return Window::WndProc(message, wParam, lParam);
}

}  // namespace orvan::installer
