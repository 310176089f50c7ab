// TAboutDlg: the About dialog, a dark tiled image panel with the maker's logo, the product's description,
// version and copyright line read from the executable's version resource, and an OK button.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "gdi_objects.h"
#include "image_panel.h"
#include "window.h"

namespace orvan::installer {

class TAboutDlg : public orvan::ui::Window {
public:
  static constexpr const char* kClassName = "TAboutDlg";

  explicit TAboutDlg(HWND owner);
  ~TAboutDlg() override;

  // Shows the dialog modally and returns the modal result (IDOK for OK and Esc, IDCANCEL when closed).
  int ShowModal();

protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void CreateForm();
  void FormCreate();
  HWND AddControl(const char* className, DWORD style, int id, RECT design, const std::string& caption);
  SIZE OuterSize(int dpi) const;
  // Places the controls and makes the fonts for the monitor's dots per inch.
  void ApplyDpi(int dpi);
  // The image panel fills the client area, whatever its size.
  void FillClientArea();
  void DrawLogo(const DRAWITEMSTRUCT& item);

  struct Placed {
    HWND window;
    RECT design;  // pixels at 96 dots per inch, in the image panel
  };

  HWND owner_;
  int modalResult_ = 0;
  std::vector<Placed> placed_;
  orvan::ui::TImagePanel imagePanel1_{"ImagePanel1"};
  HWND imgCompany_ = nullptr;
  HWND lblDescription_ = nullptr, lblVersion_ = nullptr, lblCopyright_ = nullptr, cmdOK_ = nullptr;
  orvan::ui::Font formFont_, labelFont_;
  orvan::ui::Bitmap logo_;  // premultiplied alpha, ready for AlphaBlend
  SIZE logoSize_{};
  HICON icon_ = nullptr, smallIcon_ = nullptr;
};

}  // namespace orvan::installer
