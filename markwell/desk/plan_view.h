// The cut-plan picture beside the list: the shapes of the check's plan of one page, drawn with GDI to fit the
// window, their numbers matching the findings listed below it. Nothing to show: a line saying how to get one.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "cut_plan_picture.h"
#include "window.h"

namespace orvan::markwell::desk {

class PlanView : public orvan::ui::Window {
public:
  static constexpr const char* kClassName = "OrvanCutPlanView";

  void Create(HWND parent, int id);
  // The page to show; nothing: the hint (UTF-8) instead.
  void Show(std::optional<CutPlanPicture> picture, const std::string& hint);

protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void Paint(HDC dc, const RECT& area) const;

  std::optional<CutPlanPicture> picture_;
  std::string hint_;
};

}  // namespace orvan::markwell::desk
