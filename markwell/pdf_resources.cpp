// Resource lookups on qpdf's objects.
#include "pdf_resources.h"

#include "pdf_objects.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <qpdf/Pl_String.hh>

namespace orvan::markwell {
namespace {

double Number(QPDFObjectHandle value, double otherwise) {
  return value.isNumber() ? value.getNumericValue() : otherwise;
}

// What the content names: one resource dictionary, with the document's caches behind it.
class Scope final : public ContentResources {
public:
  Scope(PdfResourceCache& cache, QPDFObjectHandle resources) : cache_(cache), resources_(resources) {}

  const ColourSpace* colourSpace(std::string_view name) override {
    auto value = entry("/ColorSpace", name);
    if (value.isNull()) return nullptr;
    if (value.isIndirect()) return cache_.colourSpace(value);
    const auto [at, fresh] = ownSpaces_.try_emplace(std::string(name));
    if (fresh) at->second = PdfResourceCache::ReadColourSpace(value);
    return &at->second;
  }

  const FontMetrics* font(std::string_view name) override {
    auto value = entry("/Font", name);
    if (!value.isDictionary()) return nullptr;
    if (value.isIndirect()) return cache_.font(value);
    const auto [at, fresh] = ownFonts_.try_emplace(std::string(name));
    if (fresh) at->second = PdfResourceCache::ReadFont(value);
    return &at->second;
  }

  // Streams are indirect objects, which the cache keeps for the document's life.
  const XObject* xobject(std::string_view name) override { return cache_.xobject(entry("/XObject", name)).get(); }

  std::optional<double> lineWidth(std::string_view extGState) override {
    auto width = Key(entry("/ExtGState", extGState), "/LW");
    if (!width.isNumber()) return std::nullopt;
    return width.getNumericValue();
  }

  std::optional<Layer> layer(std::string_view properties) override {
    auto group = entry("/Properties", properties);
    if (!group.isDictionary()) return std::nullopt;
    return cache_.layer(group);
  }

private:
  QPDFObjectHandle entry(const char* category, std::string_view name) {
    if (!resources_.isDictionary()) return QPDFObjectHandle::newNull();
    return Key(Key(resources_, category), "/" + std::string(name));
  }

  PdfResourceCache& cache_;
  QPDFObjectHandle resources_;
  std::map<std::string, ColourSpace> ownSpaces_;
  std::map<std::string, FontMetrics> ownFonts_;
};

}  // namespace

PdfResourceCache::PdfResourceCache(QPDF& pdf) : pdf_(pdf) {
  auto defaults = Key(Key(pdf.getRoot(), "/OCProperties"), "/D");
  baseOn_ = !Key(defaults, "/BaseState").isNameAndEquals("/OFF");
  for (const auto& [key, on] : {std::pair{"/ON", true}, std::pair{"/OFF", false}}) {
    auto list = Key(defaults, key);
    if (!list.isArray()) continue;
    for (auto& group : list.aitems()) states_[group.getObjGen()] = on;
  }
}

std::shared_ptr<ContentResources> PdfResourceCache::scope(QPDFObjectHandle resources) {
  if (!resources.isIndirect()) return std::make_shared<Scope>(*this, resources);
  auto& known = scopes_[resources.getObjGen()];
  if (!known) known = std::make_shared<Scope>(*this, resources);
  return known;
}

std::shared_ptr<const XObject> PdfResourceCache::xobject(QPDFObjectHandle stream) {
  if (!stream.isStream()) return nullptr;
  const bool indirect = stream.isIndirect();
  if (indirect) {
    if (auto known = xobjects_.find(stream.getObjGen()); known != xobjects_.end()) return known->second;
  }
  auto dict = stream.getDict();
  auto object = std::make_shared<XObject>();
  if (Key(dict, "/OC").isDictionary()) object->layer = layer(Key(dict, "/OC"));
  if (Key(dict, "/Subtype").isNameAndEquals("/Image")) {
    object->kind = XObject::Kind::Image;
  } else if (Key(dict, "/Subtype").isNameAndEquals("/Form")) {
    object->kind = XObject::Kind::Form;
    bool decoded = false;
    bool whole = false;
    try {
      Pl_String sink("form", nullptr, object->content);
      whole = stream.pipeStreamData(&sink, &decoded, 0, qpdf_dl_specialized, true);
    } catch (const std::exception& e) {
      object->error = e.what();
    }
    if (!whole || !decoded) {
      object->kind = XObject::Kind::Unreadable;
      if (object->error.empty()) object->error = "form " + stream.getObjGen().unparse(' ') + " does not decode";
      object->content.clear();
    }
    if (auto m = Key(dict, "/Matrix"); m.isMatrix()) {
      const auto matrix = m.getArrayAsMatrix();
      object->matrix = {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f};
    }
    object->bbox = BoxOf(Key(dict, "/BBox"));
    if (Key(dict, "/Resources").isDictionary()) object->resources = scope(Key(dict, "/Resources"));
  } else {
    return nullptr;
  }
  if (indirect) xobjects_[stream.getObjGen()] = object;
  return object;
}

bool PdfResourceCache::groupOn(QPDFObjectHandle group) {
  const auto state = states_.find(group.getObjGen());
  return state == states_.end() ? baseOn_ : state->second;
}

Layer PdfResourceCache::layer(QPDFObjectHandle group) {
  Layer layer;
  if (Key(group, "/Type").isNameAndEquals("/OCMD")) {
    auto groups = Key(group, "/OCGs");
    std::vector<bool> states;
    if (groups.isDictionary()) states.push_back(groupOn(groups));
    if (groups.isArray()) {
      for (auto& g : groups.aitems()) states.push_back(groupOn(g));
    }
    const auto on = static_cast<std::size_t>(std::count(states.begin(), states.end(), true));
    auto policy = Key(group, "/P");
    if (states.empty()) {
      layer.visible = true;
    } else if (policy.isNameAndEquals("/AllOn")) {
      layer.visible = on == states.size();
    } else if (policy.isNameAndEquals("/AnyOff")) {
      layer.visible = on < states.size();
    } else if (policy.isNameAndEquals("/AllOff")) {
      layer.visible = on == 0;
    } else {
      layer.visible = on > 0;
    }
    return layer;
  }
  if (Key(group, "/Name").isString()) layer.title = Key(group, "/Name").getUTF8Value();
  layer.visible = groupOn(group);
  return layer;
}

const FontMetrics* PdfResourceCache::font(QPDFObjectHandle font) {
  const auto [at, fresh] = fonts_.try_emplace(font.getObjGen());
  if (fresh) at->second = ReadFont(font);
  return &at->second;
}

const ColourSpace* PdfResourceCache::colourSpace(QPDFObjectHandle space) {
  const auto [at, fresh] = spaces_.try_emplace(space.getObjGen());
  if (fresh) at->second = ReadColourSpace(space);
  return &at->second;
}

FontMetrics PdfResourceCache::ReadFont(QPDFObjectHandle font) {
  FontMetrics metrics;
  QPDFObjectHandle descriptor, bbox;
  double scaleX = 0.001, scaleY = 0.001;
  if (Key(font, "/Subtype").isNameAndEquals("/Type0")) {
    metrics.twoByteCodes = true;
    auto descendants = Key(font, "/DescendantFonts");
    auto cid = Item(descendants, 0);
    metrics.missingWidth = Number(Key(cid, "/DW"), 1000) * scaleX;
    auto w = Key(cid, "/W");
    const int n = w.isArray() ? w.getArrayNItems() : 0;
    for (int i = 0; i + 1 < n;) {
      auto first = Item(w, i), next = Item(w, i + 1);
      if (!first.isNumber()) break;
      const int code = static_cast<int>(first.getNumericValue());
      if (next.isArray()) {
        for (int k = 0; k < next.getArrayNItems(); ++k)
          metrics.ranges.push_back({code + k, code + k, Number(Item(next, k), 0) * scaleX});
        i += 2;
      } else if (i + 2 < n && next.isNumber()) {
        metrics.ranges.push_back({code, static_cast<int>(next.getNumericValue()),
                                  Number(Item(w, i + 2), 0) * scaleX});
        i += 3;
      } else {
        break;
      }
    }
    descriptor = Key(cid, "/FontDescriptor");
    bbox = Key(descriptor, "/FontBBox");
  } else {
    if (Key(font, "/Subtype").isNameAndEquals("/Type3")) {
      if (auto m = Key(font, "/FontMatrix"); m.isMatrix()) {
        const auto matrix = m.getArrayAsMatrix();
        scaleX = std::abs(matrix.a);
        scaleY = std::abs(matrix.d);
      }
      bbox = Key(font, "/FontBBox");
    }
    descriptor = Key(font, "/FontDescriptor");
    if (!bbox.isInitialized() || bbox.isNull()) bbox = Key(descriptor, "/FontBBox");
    metrics.firstChar = static_cast<int>(Number(Key(font, "/FirstChar"), 0));
    if (auto widths = Key(font, "/Widths"); widths.isArray()) {
      for (auto& width : widths.aitems()) metrics.widths.push_back(Number(width, 0) * scaleX);
      metrics.missingWidth = Number(Key(descriptor, "/MissingWidth"), 0) * scaleX;
    }
  }
  if (auto box = BoxOf(bbox); box && box->height() > 0) {
    metrics.bottom = box->lly * scaleY;
    metrics.top = box->ury * scaleY;
  }
  return metrics;
}

ColourSpace PdfResourceCache::ReadColourSpace(QPDFObjectHandle space) {
  ColourSpace result;
  const auto family = [&](const std::string& name) {
    if (name == "/DeviceGray" || name == "/CalGray") return std::pair{ColourSpace::Family::Gray, 1};
    if (name == "/DeviceRGB" || name == "/CalRGB") return std::pair{ColourSpace::Family::RGB, 3};
    if (name == "/DeviceCMYK") return std::pair{ColourSpace::Family::CMYK, 4};
    if (name == "/Pattern") return std::pair{ColourSpace::Family::Pattern, 0};
    return std::pair{ColourSpace::Family::Other, 1};
  };
  if (space.isName()) {
    std::tie(result.family, result.components) = family(space.getName());
    return result;
  }
  if (!Item(space, 0).isName()) {
    result.family = ColourSpace::Family::Other;
    return result;
  }
  const std::string kind = Item(space, 0).getName();
  auto operand = Item(space, 1);
  if (kind == "/Separation" && operand.isName()) {
    result.family = ColourSpace::Family::Separation;
    result.colourants = {operand.getName().substr(1)};
  } else if (kind == "/DeviceN" && operand.isArray()) {
    result.family = ColourSpace::Family::DeviceN;
    for (auto& name : operand.aitems()) result.colourants.push_back(name.isName() ? name.getName().substr(1) : "");
    result.components = static_cast<int>(result.colourants.size());
  } else if (kind == "/ICCBased" && operand.isStream()) {
    const int n = static_cast<int>(Number(Key(operand.getDict(), "/N"), 0));
    std::tie(result.family, result.components) = family(n == 1 ? "/DeviceGray" : n == 3 ? "/DeviceRGB" : n == 4 ? "/DeviceCMYK" : "");
  } else {
    std::tie(result.family, result.components) = family(kind);
  }
  return result;
}

}  // namespace orvan::markwell
