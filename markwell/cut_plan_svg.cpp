// SVG drawing of a cut plan, in millimetres.
#include "cut_plan_svg.h"

#include <algorithm>
#include <cstdio>

#include "cut_plan_picture.h"

namespace orvan::markwell {
namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string N(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Widths, opacities and dashes as a person writes them: "0.3", "2 1".
std::string Short(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string Colour(Rgb rgb) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb));
  return text;
}

std::string Style(const ShapePaint& paint) {
  std::string style = "fill=\"" + (paint.fill ? Colour(*paint.fill) : "none") + "\"";
  if (paint.fillOpacity < 1) style += " fill-opacity=\"" + Short(paint.fillOpacity) + "\"";
  if (paint.stroke) {
    style += " stroke=\"" + Colour(*paint.stroke) + "\" stroke-width=\"" + Short(paint.strokeWidth) + "\"";
    if (!paint.dash.empty()) {
      std::string dash;
      for (double length : paint.dash) dash += (dash.empty() ? "" : " ") + Short(length);
      style += " stroke-dasharray=\"" + dash + "\"";
    }
  }
  return style;
}

class Drawing {
public:
  explicit Drawing(double height) : height_(height) {}

  // SVG's y runs down; the plan's up.
  std::string x(double mm) const { return N(mm); }
  std::string y(double mm) const { return N(height_ - mm); }

  std::string shape(const PlanShape& shape) const {
    switch (shape.kind) {
      case PlanShape::Kind::Rect: {
        const Box& b = shape.box;
        return "<rect x=\"" + x(b.llx) + "\" y=\"" + y(b.ury) + "\" width=\"" + N(b.width()) + "\" height=\"" +
               N(b.height()) + "\" " + Style(shape.paint) + "/>\n";
      }
      case PlanShape::Kind::Circle:
        return "<circle cx=\"" + x(shape.centre.x) + "\" cy=\"" + y(shape.centre.y) + "\" r=\"" + N(shape.radius) +
               "\" " + Style(shape.paint) + "/>\n";
      case PlanShape::Kind::Path: {
        std::string d;
        for (const auto& points : shape.subpaths) {
          for (std::size_t i = 0; i < points.size(); ++i)
            d += (i == 0 ? "M" : " L") + x(points[i].x) + " " + y(points[i].y);
          d += " ";
        }
        return "<path d=\"" + d + "\" " + Style(shape.paint) + "/>\n";
      }
      case PlanShape::Kind::Text:
        return text(shape.at, shape.size, shape.text, *shape.paint.fill, shape.bold);
    }
    return {};
  }
  std::string text(Point at, double size, const std::string& words, Rgb colour, bool bold = false) const {
    return "<text x=\"" + x(at.x) + "\" y=\"" + y(at.y) + "\" font-size=\"" + N(size) + "\" fill=\"" + Colour(colour) +
           "\" font-family=\"sans-serif\"" + (bold ? " font-weight=\"bold\"" : "") + ">" + Escaped(words) + "</text>\n";
  }

private:
  double height_;
};

}  // namespace

std::string CutPlanSvg(const PagePlan& plan, const std::vector<Finding>& findings, const std::string& title,
                       double clearanceMm) {
  // The drawing of the plan, and below it the list of what each numbered circle means.
  const CutPlanPicture picture = DrawCutPlan(plan, findings, clearanceMm);
  const Box& extent = picture.extent;
  const double lineHeight = picture.lineHeight;
  const double listHeight = lineHeight * (static_cast<double>(findings.size()) + 3.5);
  const double width = extent.width(), height = extent.height() + listHeight;
  const Drawing draw(extent.ury);

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(width) + "mm\" height=\"" + N(height) +
                    "mm\" viewBox=\"" + N(extent.llx) + " 0 " + N(width) + " " + N(height) + "\">\n";
  svg += "<title>" + Escaped(title) + "</title>\n";
  svg += "<rect x=\"" + N(extent.llx) + "\" y=\"0\" width=\"" + N(width) + "\" height=\"" + N(height) +
         "\" fill=\"#e8e8e8\"/>\n";
  for (const PlanShape& shape : picture.shapes) svg += draw.shape(shape);
  double y = extent.lly - lineHeight * 1.5;
  svg += draw.text({extent.llx + 5, y}, lineHeight, title, 0x000000, true);
  if (findings.empty()) {
    y -= lineHeight;
    svg += draw.text({extent.llx + 5, y}, lineHeight * 0.8, "ready to cut", 0x008000);
  }
  for (std::size_t i = 0; i < findings.size(); ++i) {
    y -= lineHeight;
    svg += draw.text({extent.llx + 5, y}, lineHeight * 0.8,
                     std::to_string(i + 1) + ". " + (findings[i].warning ? "warning: " : "") + findings[i].text,
                     FindingTextColour(findings[i]));
  }
  return svg + "</svg>\n";
}

}  // namespace orvan::markwell
