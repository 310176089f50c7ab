// SVG drawing of a cut plan, in millimetres.
#include "cut_plan_svg.h"

#include <algorithm>
#include <cstdio>

#include "cutter_colours.h"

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

// The screen colour of a cutter colour, from its CMYK percentages.
std::string Rgb(const CutterColour& colour) {
  const auto channel = [&](double ink) {
    return static_cast<int>(255 * (1 - ink / 100) * (1 - colour.black / 100) + 0.5);
  };
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(colour.cyan), channel(colour.magenta),
                channel(colour.yellow));
  return text;
}

class Drawing {
public:
  explicit Drawing(double height) : height_(height) {}

  // SVG's y runs down; the plan's up.
  std::string x(double mm) const { return N(mm); }
  std::string y(double mm) const { return N(height_ - mm); }

  std::string rect(const Box& b, const std::string& style) const {
    return "<rect x=\"" + x(b.llx) + "\" y=\"" + y(b.ury) + "\" width=\"" + N(b.width()) + "\" height=\"" +
           N(b.height()) + "\" " + style + "/>\n";
  }
  std::string circle(Point c, double r, const std::string& style) const {
    return "<circle cx=\"" + x(c.x) + "\" cy=\"" + y(c.y) + "\" r=\"" + N(r) + "\" " + style + "/>\n";
  }
  std::string path(const std::vector<std::vector<Point>>& subpaths, const std::string& style) const {
    std::string d;
    for (const auto& points : subpaths) {
      for (std::size_t i = 0; i < points.size(); ++i) d += (i == 0 ? "M" : " L") + x(points[i].x) + " " + y(points[i].y);
      d += " ";
    }
    return "<path d=\"" + d + "\" " + style + "/>\n";
  }
  std::string text(Point at, double size, const std::string& words, const std::string& style) const {
    return "<text x=\"" + x(at.x) + "\" y=\"" + y(at.y) + "\" font-size=\"" + N(size) + "\" " + style + ">" +
           Escaped(words) + "</text>\n";
  }

private:
  double height_;
};

}  // namespace

std::string CutPlanSvg(const PagePlan& plan, const std::vector<Finding>& findings, const std::string& title,
                       double clearanceMm) {
  // The drawing shows the page, the frame and the cut lines wherever they lie, and a margin; the findings are
  // listed below.
  Box extent = Union(plan.shown, plan.media);
  const auto around = [&](Point p, double r) { extent = Union(extent, {p.x - r, p.y - r, p.x + r, p.y + r}); };
  for (const Point& p : plan.frameMarks) around(p, 5);
  for (const auto& shape : plan.frameShapes) {
    for (const Point& p : shape) around(p, 0);
  }
  for (const auto& line : plan.cutLines) {
    for (const auto& points : line.subpaths) {
      for (const Point& p : points) around(p, 0);
    }
  }
  for (const auto& finding : findings) {
    for (const Point& p : finding.places) around(p, 5);
  }
  if (plan.inner) extent = Union(extent, *plan.inner);
  extent = {extent.llx - 10, extent.lly - 10, extent.urx + 10, extent.ury + 10};
  const double lineHeight = std::max(4.0, extent.width() / 90);
  const double listHeight = lineHeight * (static_cast<double>(findings.size()) + 3.5);
  const double width = extent.width(), height = extent.height() + listHeight;
  const Drawing draw(extent.ury);

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(width) + "mm\" height=\"" + N(height) +
                    "mm\" viewBox=\"" + N(extent.llx) + " 0 " + N(width) + " " + N(height) + "\">\n";
  svg += "<title>" + Escaped(title) + "</title>\n";
  svg += "<rect x=\"" + N(extent.llx) + "\" y=\"0\" width=\"" + N(width) + "\" height=\"" + N(height) +
         "\" fill=\"#e8e8e8\"/>\n";
  svg += draw.rect(plan.shown, "fill=\"#ffffff\" stroke=\"#808080\" stroke-width=\"0.3\"");
  if (!(plan.media == plan.shown))
    svg += draw.rect(plan.media, "fill=\"none\" stroke=\"#a0a0a0\" stroke-width=\"0.2\" stroke-dasharray=\"2 1\"");
  if (plan.artwork) {
    svg += draw.rect(*plan.artwork, "fill=\"none\" stroke=\"#2060c0\" stroke-width=\"0.3\" stroke-dasharray=\"3 1.5\"");
    svg += draw.text({plan.artwork->llx + 1, plan.artwork->ury - lineHeight}, lineHeight * 0.8, plan.artworkName,
                     "fill=\"#2060c0\" font-family=\"sans-serif\"");
  }
  if (plan.inner)
    svg += draw.rect(*plan.inner, "fill=\"none\" stroke=\"#60a060\" stroke-width=\"0.2\" stroke-dasharray=\"1 1\"");
  // Where the frame belongs: each mark's outline and the clean paper around it.
  for (const Point& mark : plan.frameMarks) {
    svg += draw.circle(mark, 2.5 + clearanceMm, "fill=\"none\" stroke=\"#c0c0c0\" stroke-width=\"0.2\" stroke-dasharray=\"0.8 0.8\"");
    svg += draw.circle(mark, 2.5, "fill=\"none\" stroke=\"#606060\" stroke-width=\"0.2\"");
  }
  for (const auto& shape : plan.frameShapes) svg += draw.path({shape}, "fill=\"#000000\"");
  const auto colours = CutterColours();
  for (const auto& line : plan.cutLines) {
    const std::string colour = Rgb(colours[static_cast<std::size_t>(line.colour)]);
    svg += draw.path(line.subpaths, line.filled ? "fill=\"" + colour + "\" fill-opacity=\"0.4\" stroke=\"" + colour +
                                                      "\" stroke-width=\"0.4\""
                                                : "fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"0.5\"");
  }
  // Every problem circled and numbered; the list below says what each number means.
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const std::string colour = findings[i].warning ? "#e08000" : "#e00000";
    for (const Point& p : findings[i].places) {
      svg += draw.circle(p, 4, "fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"0.6\"");
      svg += draw.text({p.x + 4, p.y + 3}, lineHeight, std::to_string(i + 1),
                       "fill=\"" + colour + "\" font-family=\"sans-serif\" font-weight=\"bold\"");
    }
  }
  double y = extent.lly - lineHeight * 1.5;
  svg += draw.text({extent.llx + 5, y}, lineHeight, title, "fill=\"#000000\" font-family=\"sans-serif\" font-weight=\"bold\"");
  if (findings.empty()) {
    y -= lineHeight;
    svg += draw.text({extent.llx + 5, y}, lineHeight * 0.8, "ready to cut", "fill=\"#008000\" font-family=\"sans-serif\"");
  }
  for (std::size_t i = 0; i < findings.size(); ++i) {
    y -= lineHeight;
    svg += draw.text({extent.llx + 5, y}, lineHeight * 0.8,
                     std::to_string(i + 1) + ". " + (findings[i].warning ? "warning: " : "") + findings[i].text,
                     std::string("fill=\"") + (findings[i].warning ? "#a05000" : "#c00000") +
                         "\" font-family=\"sans-serif\"");
  }
  return svg + "</svg>\n";
}

}  // namespace orvan::markwell
