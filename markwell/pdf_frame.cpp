// Frame shapes -> content operators.
#include "pdf_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "illustrator_frame.h"

namespace orvan::markwell {
namespace {

using Rect = frame::AiRect<double>;

// Control-point distance of a quarter circle drawn as one cubic Bezier curve, per unit radius.
constexpr double kKappa = 0.5522847498307936;

class PathWriter {
public:
  explicit PathWriter(const PageView& view) : view_(view) {
    const int extra = view.userUnit > 1 ? static_cast<int>(std::ceil(std::log10(view.userUnit))) : 0;
    decimals_ = 4 + std::min(extra, 5);
    for (int i = 0; i < decimals_; ++i) unit_ *= 10;
    scale_ = static_cast<double>(unit_);
  }

  void circleIn(const Rect& r) {
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const double rx = std::abs(r.right - r.left) / 2, ry = std::abs(r.top - r.bottom) / 2;
    const double kx = rx * kKappa, ky = ry * kKappa;
    move({cx + rx, cy});
    curve({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
    curve({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
    curve({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
    curve({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
    fill();
  }

  void rectangle(const Rect& r) {
    polygon({Point{r.left, r.bottom}, Point{r.right, r.bottom}, Point{r.right, r.top}, Point{r.left, r.top}});
  }

  // The host's regular polygon, first vertex straight up from its centre, then turned about the origin.
  void regularPolygon(const frame::AiPolygon<double>& p) {
    const double pi = std::acos(-1.0);
    const double turn = p.rotationDegrees * pi / 180;
    std::vector<Point> corners;
    for (int k = 0; k < p.sides; ++k) {
      const double angle = pi / 2 + 2 * pi * k / p.sides;
      const double x = p.centerX + p.radius * std::cos(angle), y = p.centerY + p.radius * std::sin(angle);
      corners.push_back({x * std::cos(turn) - y * std::sin(turn), x * std::sin(turn) + y * std::cos(turn)});
    }
    polygon(corners);
  }

  void raw(const char* text) { out_ += text; }
  std::string take() { return std::move(out_); }
  const Box& bounds() const { return bounds_; }

private:
  void polygon(const std::vector<Point>& corners) {
    move(corners.front());
    for (std::size_t k = 1; k < corners.size(); ++k) point(corners[k], " l\n");
    fill();
  }
  void move(Point p) { point(p, " m\n"); }
  void curve(Point a, Point b, Point c) {
    point(a, " ");
    point(b, " ");
    point(c, " c\n");
  }
  void fill() { out_ += "h f\n"; }

  void point(Point upright, const char* op) {
    const Point p = view_.toUser(upright);
    number(p.x);
    out_ += ' ';
    number(p.y);
    out_ += op;
    bounds_ = {std::min(bounds_.llx, p.x), std::min(bounds_.lly, p.y), std::max(bounds_.urx, p.x),
               std::max(bounds_.ury, p.y)};
  }

  // Four decimals of a point are far below a printer's resolution: so many decimals of a unit, and more where a
  // unit is larger than a point. Trailing zeros go. Written by hand: a page has a few hundred numbers, and
  // printf's general formatting dominated the time of large files.
  void number(double value) {
    const double scaled = std::round(value * scale_);
    if (!(std::abs(scaled) < 1e15)) {
      char text[64];
      std::snprintf(text, sizeof text, "%.*f", decimals_, value);
      out_ += text;
      return;
    }
    long long n = static_cast<long long>(scaled);
    if (n < 0) {
      out_ += '-';
      n = -n;
    }
    out_ += std::to_string(n / unit_);
    long long fraction = n % unit_;
    int digits = decimals_;
    if (fraction == 0) return;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    char text[16] = {'.'};
    for (int i = digits; i > 0; --i, fraction /= 10) text[i] = static_cast<char>('0' + fraction % 10);
    out_.append(text, static_cast<std::size_t>(digits) + 1);
  }

  PageView view_;
  int decimals_ = 4;
  long long unit_ = 1;  // 10 to the decimals
  double scale_ = 1;
  std::string out_;
  Box bounds_ = kNoBounds;
};

}  // namespace

FrameContent DrawFrame(const Box& artwork, const PageView& view, bool withSquares, const LayerNames& layers) {
  const Box upright = view.toUpright(artwork);
  const auto shapes = frame::BuildIllustratorFrame<double>(Rect{upright.llx, upright.ury, upright.urx, upright.lly},
                                                           withSquares);
  FrameContent result;
  result.status = shapes.status;
  if (shapes.status != frame::FrameStatus::Ok) return result;

  PathWriter writer(view);
  // The squares' layer lies above the marks' layer, as in Illustrator, where it is created second.
  for (const frame::FrameLayer layer : {frame::FrameLayer::Regmark, frame::FrameLayer::CutOutSquares}) {
    if (layer == frame::FrameLayer::CutOutSquares && !withSquares) continue;
    const std::string& name = layer == frame::FrameLayer::Regmark ? layers.regmark : layers.cutOutSquares;
    writer.raw(("/OC /" + name + " BDC\n0 0 0 1 k\n").c_str());
    for (const auto& e : shapes.elements) {
      if (e.layer != layer) continue;
      switch (e.kind) {
        case frame::ElementKind::Mark: writer.circleIn(e.rect); break;
        case frame::ElementKind::Square:
        case frame::ElementKind::Line: writer.rectangle(e.rect); break;
        case frame::ElementKind::Triangle: writer.regularPolygon(e.polygon); break;
      }
    }
    writer.raw("EMC\n");
  }
  result.bounds = writer.bounds();
  result.content = "q\n" + writer.take() + "Q\n";
  return result;
}

}  // namespace orvan::markwell
