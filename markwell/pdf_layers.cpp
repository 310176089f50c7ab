// The frame's layers on qpdf's objects.
#include "pdf_layers.h"

#include <string>

#include "pdf_objects.h"

namespace orvan::markwell {
namespace {

// Marks the optional content groups this program made, by the layer each stands for.
const char* const kLayerKey = "/OrvanMarkwellLayer";
const char* const kTags[] = {"/Regmark", "/CutOutSquares"};
const char* const kTitles[] = {"Regmark", "Cut Out Squares"};

// The dictionary or array under key, made when the key holds none.
QPDFObjectHandle ChildIn(QPDFObjectHandle parent, const std::string& key, bool array) {
  auto child = parent.getKey(key);
  if (array ? child.isArray() : child.isDictionary()) return child;
  child = array ? QPDFObjectHandle::newArray() : QPDFObjectHandle::newDictionary();
  parent.replaceKey(key, child);
  return child;
}

// The page's resources, made its own when it inherits them directly from the page tree: an inherited indirect
// dictionary stays shared, and the names it gets serve every page that shares it.
QPDFObjectHandle PageResources(QPDFPageObjectHelper& page) {
  auto dict = page.getObjectHandle();
  if (dict.getKey("/Resources").isDictionary()) return dict.getKey("/Resources");
  auto inherited = page.getAttribute("/Resources", false);
  if (!inherited.isDictionary()) {
    inherited = QPDFObjectHandle::newDictionary();
  } else if (!inherited.isIndirect()) {
    inherited = inherited.shallowCopy();
  }
  dict.replaceKey("/Resources", inherited);
  return inherited;
}

}  // namespace

QPDFObjectHandle FrameLayers::layer(Which which) {
  if (layers_[which].isInitialized() && !layers_[which].isNull()) return layers_[which];
  auto properties = ChildIn(pdf_.getRoot(), "/OCProperties", false);
  auto groups = ChildIn(properties, "/OCGs", true);
  for (auto& group : groups.aitems()) {
    if (group.isDictionary() && group.getKey(kLayerKey).isNameAndEquals(kTags[which])) return layers_[which] = group;
  }
  auto group = pdf_.makeIndirectObject(QPDFObjectHandle::newDictionary());
  group.replaceKey("/Type", QPDFObjectHandle::newName("/OCG"));
  group.replaceKey("/Name", QPDFObjectHandle::newUnicodeString(kTitles[which]));
  group.replaceKey(kLayerKey, QPDFObjectHandle::newName(kTags[which]));
  groups.appendItem(group);
  auto defaults = ChildIn(properties, "/D", false);
  if (auto order = defaults.getKey("/Order"); order.isArray()) {
    order.appendItem(group);
  } else if (order.isNull()) {
    defaults.replaceKey("/Order", QPDFObjectHandle::newArray({group}));
  }
  if (defaults.getKey("/BaseState").isNameAndEquals("/OFF")) ChildIn(defaults, "/ON", true).appendItem(group);
  return layers_[which] = group;
}

LayerNames FrameLayers::namesOn(QPDFPageObjectHelper& page, bool withSquares) {
  auto resources = PageResources(page);
  auto properties = resources.getKey("/Properties");
  if (!properties.isDictionary()) {
    // Pages without names of their own share one dictionary of the frame's names.
    if (!properties_.isInitialized()) properties_ = pdf_.makeIndirectObject(QPDFObjectHandle::newDictionary());
    properties = properties_;
    resources.replaceKey("/Properties", properties);
  }
  auto nameFor = [&](Which which, const std::string& stem) {
    auto group = layer(which);
    for (auto& [key, value] : properties.ditems()) {
      if (value.getObjGen() == group.getObjGen()) return key.substr(1);
    }
    std::string name = stem;
    for (int n = 1; properties.hasKey("/" + name); ++n) name = stem + std::to_string(n);
    properties.replaceKey("/" + name, group);
    return name;
  };
  LayerNames names;
  names.regmark = nameFor(kRegmark, "OrvanRegmark");
  if (withSquares) names.cutOutSquares = nameFor(kCutOutSquares, "OrvanCutOutSquares");
  return names;
}

void FrameLayers::dropUnused(std::vector<QPDFPageObjectHelper>& pages) {
  auto groups = Key(Key(pdf_.getRoot(), "/OCProperties"), "/OCGs");
  if (!groups.isArray()) return;
  for (Which which : {kRegmark, kCutOutSquares}) {
    if (layers_[which].isInitialized()) continue;
    for (auto& group : groups.aitems()) {
      if (group.isDictionary() && group.getKey(kLayerKey).isNameAndEquals(kTags[which])) forget(group, pages);
    }
  }
}

void FrameLayers::forget(QPDFObjectHandle group, std::vector<QPDFPageObjectHelper>& pages) {
  const QPDFObjGen gone = group.getObjGen();
  auto properties = Key(pdf_.getRoot(), "/OCProperties");
  auto defaults = Key(properties, "/D");
  for (auto list : {Key(properties, "/OCGs"), Key(defaults, "/Order"), Key(defaults, "/ON"), Key(defaults, "/OFF")}) {
    if (!list.isArray()) continue;
    for (int i = list.getArrayNItems() - 1; i >= 0; --i) {
      if (list.getArrayItem(i).getObjGen() == gone) list.eraseItem(i);
    }
  }
  for (auto& page : pages) {
    auto names = Key(page.getAttribute("/Resources", false), "/Properties");
    if (!names.isDictionary()) continue;
    for (auto& key : names.getKeys()) {
      if (names.getKey(key).getObjGen() == gone) names.removeKey(key);
    }
  }
}

}  // namespace orvan::markwell
