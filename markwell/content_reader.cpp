// The content interpreter: one pass over the tokens, a graphics state stack, paths built in page space.
#include "content_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "content_tokens.h"
#include "cutter_colours.h"

namespace orvan::markwell {

double FontMetrics::widthOf(int code) const {
  if (!twoByteCodes) {
    const int index = code - firstChar;
    if (index >= 0 && index < static_cast<int>(widths.size())) return widths[static_cast<std::size_t>(index)];
    return missingWidth;
  }
  for (const auto& range : ranges) {
    if (code >= range.first && code <= range.last) return range.width;
  }
  return missingWidth;
}

namespace {

// Forms drawing forms deeper than this are taken for a loop a file hides behind copies.
constexpr int kMaxFormDepth = 16;
// Straight segments per curve: a 5 mm mark's outline stays within a thousandth of a millimetre of the curve.
constexpr int kCurveSteps = 16;

constexpr std::uint32_t Op(std::string_view word) {
  std::uint32_t key = 0;
  for (char c : word) key = key << 8 | static_cast<unsigned char>(c);
  return word.size() <= 3 ? key : 0;
}

struct ColourState {
  ColourSpace::Family family = ColourSpace::Family::Gray;
  const std::vector<std::string>* colourants = nullptr;
  int components = 1;
  std::array<double, 8> values{};  // beyond eight colourants a DeviceN space counts as full

  void setSpace(ColourSpace::Family f, int count, const std::vector<std::string>* names) {
    family = f;
    components = count;
    colourants = names;
    // The initial colour of each family: black, or full tint.
    values.fill(f == ColourSpace::Family::Separation || f == ColourSpace::Family::DeviceN ? 1.0 : 0.0);
    if (f == ColourSpace::Family::CMYK) values[3] = 1;
  }
};

PaintColour Resolve(const ColourState& c) {
  PaintColour paint;
  const auto value = [&](std::size_t i) { return i < c.values.size() ? c.values[i] : 1.0; };
  switch (c.family) {
    case ColourSpace::Family::Gray: paint.ink = value(0) < 1; break;
    case ColourSpace::Family::RGB: paint.ink = value(0) < 1 || value(1) < 1 || value(2) < 1; break;
    case ColourSpace::Family::CMYK: paint.ink = value(0) > 0 || value(1) > 0 || value(2) > 0 || value(3) > 0; break;
    case ColourSpace::Family::Separation:
    case ColourSpace::Family::DeviceN: {
      paint.ink = false;
      if (!c.colourants) break;
      for (std::size_t i = 0; i < c.colourants->size(); ++i) {
        const std::string& name = (*c.colourants)[i];
        if (name == "None") continue;
        if (value(i) > 0) paint.ink = true;
        if (paint.spot.empty()) paint.spot = name;
        if (paint.cutter < 0) {
          paint.cutter = CutterColourIndex(name);
          if (paint.cutter >= 0) {
            paint.tint = value(i);
            paint.spot = name;
          }
        }
      }
      break;
    }
    case ColourSpace::Family::Pattern:
    case ColourSpace::Family::Other: break;
  }
  return paint;
}

// How far a unit length reaches at most through the matrix.
double LargestScale(const Matrix& m) {
  const double p = m.a * m.a + m.b * m.b, q = m.c * m.c + m.d * m.d, r = m.a * m.c + m.b * m.d;
  return std::sqrt((p + q + std::sqrt((p - q) * (p - q) + 4 * r * r)) / 2);
}

bool IsEmpty(const Box& b) { return !(b.llx <= b.urx && b.lly <= b.ury); }

struct GraphicsState {
  Matrix ctm;
  Box clip;
  ColourState fill, stroke;
  double lineWidth = 1;
  const FontMetrics* font = nullptr;
  double fontSize = 0, charSpacing = 0, wordSpacing = 0, hScale = 1, leading = 0, rise = 0;
  int render = 0;
};

const FontMetrics kUnknownFont{};

class Interpreter {
public:
  explicit Interpreter(PaintSink& sink) : sink_(sink) {}

  void run(std::string_view content, ContentResources& resources, const GraphicsState& start, int depth) {
    const std::size_t layersAtStart = layers_.size();
    std::vector<GraphicsState> stack{start};
    std::vector<Token> operands;
    ContentTokens tokens(content);
    Frame frame{resources, stack, operands, depth};
    for (Token token; tokens.next(token);) {
      if (token.kind == Token::Kind::InlineImage) {
        paintImage(frame.state());
        operands.clear();
      } else if (token.kind != Token::Kind::Operator) {
        operands.push_back(token);
      } else {
        execute(token.text, frame);
        operands.clear();
      }
    }
    while (layers_.size() > layersAtStart) popLayer();
  }

private:
  struct Frame {
    ContentResources& resources;
    std::vector<GraphicsState>& stack;
    std::vector<Token>& operands;
    int depth;
    GraphicsState& state() { return stack.back(); }
  };

  // The last count operands as numbers, or false when there are fewer or they are not all numbers.
  static bool Numbers(const std::vector<Token>& operands, std::size_t count, double* out) {
    if (operands.size() < count) return false;
    const std::size_t first = operands.size() - count;
    for (std::size_t i = 0; i < count; ++i) {
      if (operands[first + i].kind != Token::Kind::Number) return false;
      out[i] = operands[first + i].number();
    }
    return true;
  }

  static const Token* Last(const std::vector<Token>& operands, Token::Kind kind) {
    return !operands.empty() && operands.back().kind == kind ? &operands.back() : nullptr;
  }

  void execute(std::string_view word, Frame& f) {
    GraphicsState& gs = f.state();
    const auto& ops = f.operands;
    double n[6];
    switch (Op(word)) {
      case Op("q"): f.stack.push_back(gs); break;
      case Op("Q"):
        if (f.stack.size() > 1) f.stack.pop_back();
        break;
      case Op("cm"):
        if (Numbers(ops, 6, n)) gs.ctm = Matrix{n[0], n[1], n[2], n[3], n[4], n[5]}.then(gs.ctm);
        break;
      case Op("w"):
        if (Numbers(ops, 1, n)) gs.lineWidth = n[0];
        break;
      case Op("gs"):
        if (const Token* name = Last(ops, Token::Kind::Name)) {
          if (auto width = f.resources.lineWidth(DecodedName(name->text))) gs.lineWidth = *width;
        }
        break;

      case Op("CS"):
      case Op("cs"):
        if (const Token* name = Last(ops, Token::Kind::Name))
          setSpace(word == "CS" ? gs.stroke : gs.fill, DecodedName(name->text), f.resources);
        break;
      case Op("SC"):
      case Op("SCN"):
      case Op("sc"):
      case Op("scn"): setValues(word[0] == 'S' ? gs.stroke : gs.fill, ops); break;
      case Op("G"):
      case Op("g"):
      case Op("RG"):
      case Op("rg"):
      case Op("K"):
      case Op("k"): {
        const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
        const int count = kind == 'g' ? 1 : kind == 'r' ? 3 : 4;
        ColourState& colour = std::isupper(static_cast<unsigned char>(word[0])) ? gs.stroke : gs.fill;
        colour.setSpace(kind == 'g' ? ColourSpace::Family::Gray
                        : kind == 'r' ? ColourSpace::Family::RGB
                                      : ColourSpace::Family::CMYK,
                        count, nullptr);
        setValues(colour, ops);
        break;
      }

      case Op("m"):
        if (Numbers(ops, 2, n)) moveTo(gs.ctm.apply({n[0], n[1]}));
        break;
      case Op("l"):
        if (Numbers(ops, 2, n)) lineTo(gs.ctm.apply({n[0], n[1]}));
        break;
      case Op("c"):
        if (Numbers(ops, 6, n))
          curveTo(gs.ctm.apply({n[0], n[1]}), gs.ctm.apply({n[2], n[3]}), gs.ctm.apply({n[4], n[5]}));
        break;
      case Op("v"):
        if (Numbers(ops, 4, n)) curveTo(current_, gs.ctm.apply({n[0], n[1]}), gs.ctm.apply({n[2], n[3]}));
        break;
      case Op("y"):
        if (Numbers(ops, 4, n)) {
          const Point end = gs.ctm.apply({n[2], n[3]});
          curveTo(gs.ctm.apply({n[0], n[1]}), end, end);
        }
        break;
      case Op("h"): closeSubpath(); break;
      case Op("re"):
        if (Numbers(ops, 4, n)) {
          moveTo(gs.ctm.apply({n[0], n[1]}));
          lineTo(gs.ctm.apply({n[0] + n[2], n[1]}));
          lineTo(gs.ctm.apply({n[0] + n[2], n[1] + n[3]}));
          lineTo(gs.ctm.apply({n[0], n[1] + n[3]}));
          closeSubpath();
        }
        break;
      case Op("S"): paintPath(gs, false, true, false); break;
      case Op("s"): paintPath(gs, false, true, true); break;
      case Op("f"):
      case Op("F"):
      case Op("f*"): paintPath(gs, true, false, false); break;
      case Op("B"):
      case Op("B*"): paintPath(gs, true, true, false); break;
      case Op("b"):
      case Op("b*"): paintPath(gs, true, true, true); break;
      case Op("n"): paintPath(gs, false, false, false); break;
      case Op("W"):
      case Op("W*"): clipPending_ = true; break;

      case Op("BT"):
        textMatrix_ = lineMatrix_ = Matrix{};
        textClip_.reset();
        break;
      case Op("ET"):
        if (textClip_) gs.clip = Intersection(gs.clip, *textClip_);
        textClip_.reset();
        break;
      case Op("Tf"):
        if (Numbers(ops, 1, n) && ops.size() >= 2 && ops[ops.size() - 2].kind == Token::Kind::Name) {
          gs.font = f.resources.font(DecodedName(ops[ops.size() - 2].text));
          gs.fontSize = n[0];
        }
        break;
      case Op("Tc"):
        if (Numbers(ops, 1, n)) gs.charSpacing = n[0];
        break;
      case Op("Tw"):
        if (Numbers(ops, 1, n)) gs.wordSpacing = n[0];
        break;
      case Op("Tz"):
        if (Numbers(ops, 1, n)) gs.hScale = n[0] / 100;
        break;
      case Op("TL"):
        if (Numbers(ops, 1, n)) gs.leading = n[0];
        break;
      case Op("Ts"):
        if (Numbers(ops, 1, n)) gs.rise = n[0];
        break;
      case Op("Tr"):
        if (Numbers(ops, 1, n)) gs.render = static_cast<int>(n[0]);
        break;
      case Op("Td"):
        if (Numbers(ops, 2, n)) nextLine(n[0], n[1]);
        break;
      case Op("TD"):
        if (Numbers(ops, 2, n)) {
          gs.leading = -n[1];
          nextLine(n[0], n[1]);
        }
        break;
      case Op("Tm"):
        if (Numbers(ops, 6, n)) textMatrix_ = lineMatrix_ = Matrix{n[0], n[1], n[2], n[3], n[4], n[5]};
        break;
      case Op("T*"): nextLine(0, -gs.leading); break;
      case Op("Tj"):
      case Op("TJ"): showText(gs, ops); break;
      case Op("'"):
        nextLine(0, -gs.leading);
        showText(gs, ops);
        break;
      case Op("\""):
        if (ops.size() >= 3 && ops[ops.size() - 3].kind == Token::Kind::Number &&
            ops[ops.size() - 2].kind == Token::Kind::Number) {
          gs.wordSpacing = ops[ops.size() - 3].number();
          gs.charSpacing = ops[ops.size() - 2].number();
        }
        nextLine(0, -gs.leading);
        showText(gs, ops);
        break;

      case Op("Do"):
        if (const Token* name = Last(ops, Token::Kind::Name)) draw(DecodedName(name->text), f);
        break;
      case Op("sh"):
        if (Last(ops, Token::Kind::Name)) paintShading(gs);
        break;

      case Op("BMC"): pushLayer({}); break;
      case Op("BDC"): {
        std::optional<Layer> layer;
        if (ops.size() >= 2 && ops[0].kind == Token::Kind::Name && ops[0].text == "OC" &&
            ops[1].kind == Token::Kind::Name)
          layer = f.resources.layer(DecodedName(ops[1].text));
        pushLayer(layer.value_or(Layer{}));
        break;
      }
      case Op("EMC"):
        if (!layers_.empty()) popLayer();
        break;
      default: break;
    }
  }

  static std::string DecodedName(std::string_view raw) {
    return raw.find('#') == std::string_view::npos ? std::string(raw) : DecodeName(raw);
  }

  // ---- colour

  static void setSpace(ColourState& colour, const std::string& name, ContentResources& resources) {
    if (name == "DeviceGray" || name == "G" || name == "CalGray") {
      colour.setSpace(ColourSpace::Family::Gray, 1, nullptr);
    } else if (name == "DeviceRGB" || name == "RGB") {
      colour.setSpace(ColourSpace::Family::RGB, 3, nullptr);
    } else if (name == "DeviceCMYK" || name == "CMYK") {
      colour.setSpace(ColourSpace::Family::CMYK, 4, nullptr);
    } else if (name == "Pattern") {
      colour.setSpace(ColourSpace::Family::Pattern, 0, nullptr);
    } else if (const ColourSpace* space = resources.colourSpace(name)) {
      colour.setSpace(space->family, space->components, &space->colourants);
    } else {
      colour.setSpace(ColourSpace::Family::Other, 0, nullptr);
    }
  }

  static void setValues(ColourState& colour, const std::vector<Token>& ops) {
    std::size_t count = 0;
    for (const Token& t : ops) {
      if (t.kind == Token::Kind::Number && count < colour.values.size()) colour.values[count++] = t.number();
    }
  }

  // ---- paths

  void moveTo(Point p) {
    subpaths_.push_back({points_.size(), points_.size() + 1, false, false});
    points_.push_back(p);
    current_ = start_ = p;
  }

  void lineTo(Point p) {
    if (subpaths_.empty()) moveTo(current_);
    points_.push_back(p);
    subpaths_.back().end = points_.size();
    current_ = p;
  }

  void curveTo(Point a, Point b, Point c) {
    if (subpaths_.empty()) moveTo(current_);
    const Point p0 = current_;
    for (int step = 1; step <= kCurveSteps; ++step) {
      const double t = static_cast<double>(step) / kCurveSteps, u = 1 - t;
      const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
      points_.push_back({w0 * p0.x + w1 * a.x + w2 * b.x + w3 * c.x, w0 * p0.y + w1 * a.y + w2 * b.y + w3 * c.y});
    }
    subpaths_.back().end = points_.size();
    subpaths_.back().curved = true;
    current_ = c;
  }

  void closeSubpath() {
    if (subpaths_.empty()) return;
    subpaths_.back().closed = true;
    current_ = start_;
  }

  void paintPath(GraphicsState& gs, bool fill, bool stroke, bool close) {
    if (close) closeSubpath();
    if ((fill || stroke) && !subpaths_.empty()) {
      Painted object;
      object.kind = PaintKind::Path;
      object.filled = fill;
      object.stroked = stroke;
      object.fill = Resolve(gs.fill);
      object.stroke = Resolve(gs.stroke);
      emit(object, gs);
    }
    // A clip set by W takes effect after the path is painted.
    if (clipPending_ && !points_.empty()) gs.clip = Intersection(gs.clip, BoundsOf(points_));
    clipPending_ = false;
    points_.clear();
    subpaths_.clear();
  }

  // The object drawn by points_ and subpaths_, its ink reaching half the stroke's width beyond them.
  void emit(Painted& object, const GraphicsState& gs) {
    if (hidden_ > 0) return;
    object.halfWidth = object.stroked ? gs.lineWidth * LargestScale(gs.ctm) / 2 : 0;
    const Box drawn = BoundsOf(points_);
    object.bounds = Intersection({drawn.llx - object.halfWidth, drawn.lly - object.halfWidth,
                                  drawn.urx + object.halfWidth, drawn.ury + object.halfWidth},
                                 gs.clip);
    if (IsEmpty(object.bounds)) return;
    object.clip = gs.clip;
    object.layers = layers_;
    object.subpaths = subpaths_;
    object.points = points_;
    sink_.painted(object);
  }

  // A quadrilateral through the matrix, as the one subpath of a text, image or shading object.
  void emitQuad(PaintKind kind, const Matrix& m, const Box& local, const GraphicsState& gs, bool fill, bool stroke) {
    points_.clear();
    subpaths_.clear();
    points_ = {m.apply({local.llx, local.lly}), m.apply({local.urx, local.lly}), m.apply({local.urx, local.ury}),
               m.apply({local.llx, local.ury})};
    subpaths_.push_back({0, 4, true, false});
    Painted object;
    object.kind = kind;
    object.filled = fill;
    object.stroked = stroke;
    object.fill = kind == PaintKind::Text ? Resolve(gs.fill) : PaintColour{};
    object.stroke = kind == PaintKind::Text ? Resolve(gs.stroke) : PaintColour{};
    emit(object, gs);
    points_.clear();
    subpaths_.clear();
  }

  void paintImage(const GraphicsState& gs) { emitQuad(PaintKind::Image, gs.ctm, {0, 0, 1, 1}, gs, true, false); }

  void paintShading(const GraphicsState& gs) {
    if (IsEmpty(gs.clip)) return;
    emitQuad(PaintKind::Shading, Matrix{}, gs.clip, gs, true, false);
  }

  // ---- text

  void nextLine(double tx, double ty) {
    lineMatrix_ = Matrix{1, 0, 0, 1, tx, ty}.then(lineMatrix_);
    textMatrix_ = lineMatrix_;
  }

  void showText(const GraphicsState& gs, const std::vector<Token>& ops) {
    const FontMetrics& font = gs.font ? *gs.font : kUnknownFont;
    double advance = 0;
    std::string bytes;
    const auto addString = [&](const Token& t) {
      DecodeString(t.text, bytes);
      const std::size_t step = font.twoByteCodes ? 2 : 1;
      for (std::size_t i = 0; i + step <= bytes.size(); i += step) {
        const int code = step == 2 ? (static_cast<unsigned char>(bytes[i]) << 8 | static_cast<unsigned char>(bytes[i + 1]))
                                   : static_cast<unsigned char>(bytes[i]);
        const double space = step == 1 && code == 32 ? gs.wordSpacing : 0;
        advance += (font.widthOf(code) * gs.fontSize + gs.charSpacing + space) * gs.hScale;
      }
    };
    // Tj and its kin show their last operand; TJ an array of strings and adjustments in thousandths of an em.
    const bool array = !ops.empty() && ops.back().kind == Token::Kind::ArrayClose;
    bool any = false;
    if (array) {
      std::size_t open = ops.size() - 1;
      while (open > 0 && ops[open].kind != Token::Kind::ArrayOpen) --open;
      for (std::size_t i = open + 1; i + 1 < ops.size(); ++i) {
        if (ops[i].kind == Token::Kind::String) {
          addString(ops[i]);
          any = true;
        } else if (ops[i].kind == Token::Kind::Number) {
          advance -= ops[i].number() / 1000 * gs.fontSize * gs.hScale;
        }
      }
    } else if (const Token* text = Last(ops, Token::Kind::String)) {
      addString(*text);
      any = true;
    }
    if (!any) return;
    const int mode = gs.render & 7;
    const Box local = Normalised(0, font.bottom * gs.fontSize + gs.rise, advance, font.top * gs.fontSize + gs.rise);
    // Text of no size paints nothing.
    if (mode != 3 && mode != 7 && gs.fontSize != 0) {
      const bool fill = mode == 0 || mode == 2 || mode == 4 || mode == 6;
      const bool stroke = mode == 1 || mode == 2 || mode == 5 || mode == 6;
      emitQuad(PaintKind::Text, textMatrix_.then(gs.ctm), local, gs, fill, stroke);
    }
    if (mode >= 4) {
      const Box shown = Through(textMatrix_.then(gs.ctm), local);
      textClip_ = textClip_ ? Union(*textClip_, shown) : shown;
    }
    textMatrix_ = Matrix{1, 0, 0, 1, advance, 0}.then(textMatrix_);
  }

  // ---- external objects

  void draw(const std::string& name, Frame& f) {
    if (const XObject* object = f.resources.xobject(name)) draw(*object, f.resources, f.state(), f.depth);
  }

 public:
  void draw(const XObject& x, ContentResources& resources, GraphicsState& gs, int depth) {
    const XObject* object = &x;
    switch (object->kind) {
      case XObject::Kind::Image:
        if (!object->layer || object->layer->visible) paintImage(gs);
        return;
      case XObject::Kind::Unreadable: sink_.unreadable(object->error); return;
      case XObject::Kind::Form: break;
    }
    if (depth >= kMaxFormDepth || std::find(active_.begin(), active_.end(), object) != active_.end()) return;
    GraphicsState inner = gs;
    inner.ctm = object->matrix.then(gs.ctm);
    if (object->bbox) inner.clip = Intersection(gs.clip, Through(inner.ctm, *object->bbox));
    if (object->layer) pushLayer(*object->layer);
    active_.push_back(object);
    run(object->content, object->resources ? *object->resources : resources, inner, depth + 1);
    active_.pop_back();
    if (object->layer) popLayer();
  }

 private:

  // ---- optional content

  void pushLayer(const Layer& layer) {
    layers_.push_back(layer.title);
    visible_.push_back(layer.visible);
    if (!layer.visible) ++hidden_;
  }

  void popLayer() {
    if (!visible_.back()) --hidden_;
    layers_.pop_back();
    visible_.pop_back();
  }

  PaintSink& sink_;
  std::vector<Point> points_;
  std::vector<Subpath> subpaths_;
  Point current_, start_;
  bool clipPending_ = false;
  Matrix textMatrix_, lineMatrix_;
  std::optional<Box> textClip_;
  std::vector<std::string> layers_;
  std::vector<bool> visible_;
  int hidden_ = 0;
  std::vector<const XObject*> active_;
};

}  // namespace

void ReadContent(std::string_view content, ContentResources& resources, const Matrix& ctm, const Box& clip,
                 PaintSink& sink) {
  GraphicsState start;
  start.ctm = ctm;
  start.clip = clip;
  Interpreter(sink).run(content, resources, start, 0);
}

void ReadForm(const XObject& form, ContentResources& resources, const Matrix& placement, const Box& clip,
              PaintSink& sink) {
  GraphicsState start;
  start.ctm = placement;
  start.clip = clip;
  Interpreter(sink).draw(form, resources, start, 0);
}

}  // namespace orvan::markwell
