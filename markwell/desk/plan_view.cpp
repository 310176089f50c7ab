// Drawing a cut plan's shapes with GDI.
#include "plan_view.h"

#include <algorithm>
#include <cmath>

#include "gdi_objects.h"
#include "unicode_text.h"

namespace orvan::markwell::desk {
namespace {

COLORREF Colour(Rgb rgb) { return RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff); }

// GDI paints opaque: a see-through fill is drawn as its colour over the white paper.
COLORREF OverPaper(Rgb rgb, double opacity) {
  const auto mix = [&](unsigned channel) {
    return static_cast<BYTE>(std::lround(255 - opacity * (255 - static_cast<double>(channel))));
  };
  return RGB(mix((rgb >> 16) & 0xff), mix((rgb >> 8) & 0xff), mix(rgb & 0xff));
}

constexpr COLORREF kBackground = RGB(0xe8, 0xe8, 0xe8);

// Millimetres of the picture to pixels of the window: the whole extent, centred, y downward.
class Fit {
public:
  Fit(const Box& extent, const RECT& area) : extent_(extent) {
    const double width = area.right - area.left, height = area.bottom - area.top;
    scale_ = std::min(width / extent.width(), height / extent.height());
    left_ = area.left + (width - extent.width() * scale_) / 2;
    top_ = area.top + (height - extent.height() * scale_) / 2;
  }
  POINT at(Point p) const {
    return {static_cast<LONG>(std::lround(left_ + (p.x - extent_.llx) * scale_)),
            static_cast<LONG>(std::lround(top_ + (extent_.ury - p.y) * scale_))};
  }
  int length(double mm) const { return std::max(1, static_cast<int>(std::lround(mm * scale_))); }

private:
  Box extent_;
  double scale_ = 1, left_ = 0, top_ = 0;
};

orvan::ui::Pen MakePen(const ShapePaint& paint, const Fit& fit) {
  if (!paint.stroke) return orvan::ui::Pen(nullptr);
  LOGBRUSH brush{BS_SOLID, Colour(*paint.stroke), 0};
  const DWORD width = static_cast<DWORD>(fit.length(paint.strokeWidth));
  if (!paint.dash.empty()) {
    std::vector<DWORD> dashes;
    for (double length : paint.dash) dashes.push_back(static_cast<DWORD>(fit.length(length)));
    HPEN dashed = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, width, &brush,
                               static_cast<DWORD>(dashes.size()), dashes.data());
    if (dashed) return orvan::ui::Pen(dashed);
  }
  return orvan::ui::Pen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, width, &brush, 0, nullptr));
}

// leastText: the smallest text that can be read on the screen, in pixels. A picture shrunk to fit the window
// keeps its shapes to scale, but its labels and finding numbers stay legible.
void DrawShape(HDC dc, const PlanShape& shape, const Fit& fit, int leastText) {
  const ShapePaint& paint = shape.paint;
  if (shape.kind == PlanShape::Kind::Text) {
    orvan::ui::Font font(CreateFontW(-std::max(fit.length(shape.size), leastText), 0, 0, 0,
                                     shape.bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                     ANTIALIASED_QUALITY, 0, L"Arial"));
    orvan::ui::Selection selected(dc, font.get());
    SetTextColor(dc, Colour(paint.fill.value_or(0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    const POINT at = fit.at(shape.at);
    const std::wstring text = orvan::ui::Wide(shape.text);
    TextOutW(dc, at.x, at.y, text.c_str(), static_cast<int>(text.size()));
    return;
  }
  orvan::ui::Pen pen = MakePen(paint, fit);
  orvan::ui::Brush brush(paint.fill ? CreateSolidBrush(OverPaper(*paint.fill, paint.fillOpacity)) : nullptr);
  orvan::ui::Selection withPen(dc, pen ? static_cast<HGDIOBJ>(pen.get()) : GetStockObject(NULL_PEN));
  orvan::ui::Selection withBrush(dc, brush ? static_cast<HGDIOBJ>(brush.get()) : GetStockObject(NULL_BRUSH));
  switch (shape.kind) {
    case PlanShape::Kind::Rect: {
      const POINT a = fit.at({shape.box.llx, shape.box.ury}), b = fit.at({shape.box.urx, shape.box.lly});
      Rectangle(dc, a.x, a.y, b.x + 1, b.y + 1);
      break;
    }
    case PlanShape::Kind::Circle: {
      const POINT c = fit.at(shape.centre);
      const int r = fit.length(shape.radius);
      Ellipse(dc, c.x - r, c.y - r, c.x + r + 1, c.y + r + 1);
      break;
    }
    case PlanShape::Kind::Path: {
      std::vector<POINT> points;
      std::vector<INT> counts;
      for (const auto& subpath : shape.subpaths) {
        if (subpath.size() < 2) continue;
        for (const Point& p : subpath) points.push_back(fit.at(p));
        counts.push_back(static_cast<INT>(subpath.size()));
      }
      if (counts.empty()) break;
      if (paint.fill) {
        PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
      } else {
        const POINT* start = points.data();
        for (INT count : counts) {
          Polyline(dc, start, count);
          start += count;
        }
      }
      break;
    }
    case PlanShape::Kind::Text: break;
  }
}

}  // namespace

void PlanView::Create(HWND parent, int id) {
  RegisterWindowClass({.name = kClassName, .background = nullptr, .unicode = true});
  CreateHandle({.className = kClassName,
                .style = WS_CHILD | WS_VISIBLE,
                .exStyle = WS_EX_CLIENTEDGE,
                .x = 0,
                .y = 0,
                .width = 10,
                .height = 10,
                .parent = parent,
                .id = id});
}

void PlanView::Show(std::optional<CutPlanPicture> picture, const std::string& hint) {
  picture_ = std::move(picture);
  hint_ = hint;
  InvalidateRect(Handle(), nullptr, FALSE);
}

void PlanView::Paint(HDC dc, const RECT& area) const {
  orvan::ui::Brush background(CreateSolidBrush(kBackground));
  FillRect(dc, &area, background.get());
  if (!picture_) {
    RECT text = area;
    InflateRect(&text, -8, -8);
    orvan::ui::Selection font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(GetParent(Handle()), WM_GETFONT, 0, 0)));
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    const std::wstring hint = orvan::ui::Wide(hint_);
    DrawTextW(dc, hint.c_str(), static_cast<int>(hint.size()), &text, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    return;
  }
  RECT inner = area;
  InflateRect(&inner, -4, -4);
  if (inner.right <= inner.left || inner.bottom <= inner.top) return;
  const Fit fit(picture_->extent, inner);
  const int leastText = orvan::ui::Scaled(11, orvan::ui::WindowDpi(Handle()));
  for (const PlanShape& shape : picture_->shapes) DrawShape(dc, shape, fit, leastText);
}

LRESULT PlanView::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the whole face is painted at once, off screen
    case WM_PAINT: {
      orvan::ui::PaintScope paint(Handle());
      RECT area{};
      GetClientRect(Handle(), &area);
      orvan::ui::PaintOffScreen(paint.get(), {area.right, area.bottom}, [&](HDC dc) { Paint(dc, area); });
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT area{};
      GetClientRect(Handle(), &area);
      Paint(reinterpret_cast<HDC>(wParam), area);
      return 0;
    }
    case WM_SIZE:
      InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
  }
  return Window::WndProc(message, wParam, lParam);
}

}  // namespace orvan::markwell::desk
