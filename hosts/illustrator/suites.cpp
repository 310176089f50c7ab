// The suites of the simulated Illustrator: plain C functions over the document, the menus and the
// plug-in record, each open to an injected failure, each refusing handles that are not live.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "adm.h"
#include "host.h"

namespace orvan::aihost {

// Every suite function reaches the session through this pointer. Main sets it before the plug-in
// is loaded and clears it at the end, so suites may only be called in between.
Host* gHost = nullptr;

namespace {

// Each refusal is written to the host's problems and answers kBadParameterErr to the plug-in.
AIErr Refuse(const std::string& what) {
  gHost->problems.push_back("refused " + what);
  return kBadParameterErr;
}

// Key("X", 7) gives "X 7". This is the same form main builds from NAME@VERSION for the withheld
// set.
std::string Key(const std::string& name, std::int32_t version) { return name + " " + std::to_string(version); }

// The block is zero-filled by calloc. A size of zero still allocates one byte, so the plug-in gets
// a distinct non-null pointer the host can track. The name, empty when null, is kept for the leak
// listing.
void* NewBlock(std::size_t size, const char* name) {
  void* block = std::calloc(1, size ? size : 1);
  if (block) gHost->blocks[block] = name ? name : "";
  return block;
}

// Only pointers NewBlock handed out are freed. Freeing the same block twice is refused, because
// the first free erased it from the map.
AIErr DropBlock(void* block) {
  auto it = gHost->blocks.find(block);
  if (it == gHost->blocks.end()) return Refuse("a block the host did not allocate");
  gHost->blocks.erase(it);
  std::free(block);
  return kNoErr;
}

// ---- SP Basic Suite
AIErr AI_CALL AcquireSuite(const char* name, std::int32_t version, const void** suite) {
  *suite = nullptr;
  // The request is traced before injection and lookup, so failed and withheld acquisitions appear
  // in the record too. A null name is traced as an empty name.
  gHost->trace.acquired.push_back(Key(name ? name : "", version));
  // *suite was cleared first, so an injected success leaves the plug-in with a null suite.
  ORVAN_INJECT(kSPBasicSuite, "AcquireSuite");
  if (!name) return Refuse("a suite without name");
  const void* found = FindSuite(name, version);
  if (!found) return kSuiteNotFoundErr;
  *suite = found;
  // Acquisitions are counted per name and version, so acquiring twice needs two releases.
  ++gHost->suitesHeld[Key(name, version)];
  return kNoErr;
}

AIErr AI_CALL ReleaseSuite(const char* name, std::int32_t version) {
  ORVAN_INJECT(kSPBasicSuite, "ReleaseSuite");
  auto it = gHost->suitesHeld.find(Key(name, version));
  // Acquisitions that failed (not found or withheld) were never counted, so releasing them is
  // refused. Entries are erased at zero, so suitesHeld lists only what is still held.
  if (it == gHost->suitesHeld.end() || it->second == 0) return Refuse("the release of a suite not held: " + Key(name, version));
  if (--it->second == 0) gHost->suitesHeld.erase(it);
  return kNoErr;
}

// A null on either side compares unequal.
AIBoolean AI_CALL IsEqual(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// Shares the block store with the blocks suite, under an empty name, so either suite's FreeBlock
// releases it.
AIErr AI_CALL BasicAllocateBlock(std::size_t size, void** block) {
  *block = nullptr;
  ORVAN_INJECT(kSPBasicSuite, "AllocateBlock");
  *block = NewBlock(size, "");
  return *block ? kNoErr : kOutOfMemoryErr;
}

AIErr AI_CALL BasicFreeBlock(void* block) {
  ORVAN_INJECT(kSPBasicSuite, "FreeBlock");
  return DropBlock(block);
}

const SPBasicSuite kBasic = {AcquireSuite, ReleaseSuite, IsEqual, BasicAllocateBlock, BasicFreeBlock};

// ---- SP Blocks Suite
AIErr AI_CALL AllocateBlock(std::size_t size, const char* name, void** block) {
  *block = nullptr;
  ORVAN_INJECT(kSPBlocksSuite, "AllocateBlock");
  *block = NewBlock(size, name);
  return *block ? kNoErr : kOutOfMemoryErr;
}

AIErr AI_CALL FreeBlock(void* block) {
  ORVAN_INJECT(kSPBlocksSuite, "FreeBlock");
  return DropBlock(block);
}

const SPBlocksSuite kBlocks = {AllocateBlock, FreeBlock};

// ---- SP Access, SP Plug-ins, Notifier, Context
PluginRecord* LivePlugin(SPPluginRef ref) {
  // Only the address of the host's own plug-in record is live. otherPlugin's record, or any other
  // pointer, gives null.
  auto* p = reinterpret_cast<PluginRecord*>(ref);
  return p == &gHost->plugin ? p : nullptr;
}

AIErr AI_CALL AcquirePlugin(SPPluginRef ref, SPAccessRef* access) {
  *access = nullptr;
  ORVAN_INJECT(kSPAccessSuite, "AcquirePlugin");
  PluginRecord* plugin = LivePlugin(ref);
  if (!plugin) return Refuse("an unknown plug-in reference");
  // The access reference is the plug-in record's address itself, which is how ReleasePlugin finds
  // the record again. Session::cycle refuses to unload while this count is above zero.
  ++plugin->accessLocks;
  *access = reinterpret_cast<SPAccessRef>(plugin);
  return kNoErr;
}

AIErr AI_CALL ReleasePlugin(SPAccessRef access) {
  ORVAN_INJECT(kSPAccessSuite, "ReleasePlugin");
  PluginRecord* plugin = LivePlugin(reinterpret_cast<SPPluginRef>(access));
  // Releasing with no lock held is refused, so the count never goes below zero.
  if (!plugin || plugin->accessLocks == 0) return Refuse("the release of an access lock not held");
  --plugin->accessLocks;
  return kNoErr;
}

const SPAccessSuite kAccess = {AcquirePlugin, ReleasePlugin};

AIErr AI_CALL SetPluginName(SPPluginRef ref, const char* name) {
  ORVAN_INJECT(kSPPluginsSuite, "SetPluginName");
  PluginRecord* plugin = LivePlugin(ref);
  // An empty plug-in name is allowed. AddMenuItem then uses the file name as the items' owner.
  if (!plugin || !name) return Refuse("a plug-in name without plug-in");
  plugin->name = name;
  return kNoErr;
}

const SPPluginsSuite kPlugins = {SetPluginName};

AIErr AI_CALL AddNotifier(SPPluginRef ref, const char* name, const char* type, AINotifierHandle* notifier) {
  *notifier = nullptr;
  ORVAN_INJECT(kAINotifierSuite, "AddNotifier");
  PluginRecord* plugin = LivePlugin(ref);
  if (!plugin || !name || !type) return Refuse("a notifier without plug-in, name or type");
  plugin->notifiers.push_back({name, type});
  *notifier = reinterpret_cast<AINotifierHandle>(plugin->notifiers.size());
  return kNoErr;
}

const AINotifierSuite kNotifier = {AddNotifier};

AIErr AI_CALL PushAppContext(SPPluginRef, AIAppContextHandle* context) {
  *context = nullptr;
  ORVAN_INJECT(kAIContextSuite, "PushAppContext");
  *context = reinterpret_cast<AIAppContextHandle>(static_cast<std::intptr_t>(++gHost->contextDepth));
  return kNoErr;
}

AIErr AI_CALL PopAppContext(AIAppContextHandle context) {
  ORVAN_INJECT(kAIContextSuite, "PopAppContext");
  // Pops must come in reverse order of pushes. With depth 2, popping handle 1 is refused, and any
  // pop at depth 0 is refused.
  if (reinterpret_cast<std::intptr_t>(context) != gHost->contextDepth || gHost->contextDepth == 0)
    return Refuse("a context popped out of order");
  --gHost->contextDepth;
  return kNoErr;
}

const AIContextSuite kContext = {PushAppContext, PopAppContext};

// ---- Unicode String Suite: host strings hold UTF-8.
AIErr AI_CALL FromUTF8(const char* text, AIUnicodeStringRef* string) {
  *string = nullptr;
  ORVAN_INJECT(kAIUnicodeStringSuite, "FromUTF8");
  // Each host string is a heap string whose address is the reference, and the strings set tracks
  // which ones are still live. Null text gives an empty string.
  auto* made = new std::string(text ? text : "");
  gHost->strings.insert(made);
  *string = reinterpret_cast<AIUnicodeStringRef>(made);
  return kNoErr;
}

AIErr AI_CALL DisposeString(AIUnicodeStringRef string) {
  ORVAN_INJECT(kAIUnicodeStringSuite, "Dispose");
  auto* s = reinterpret_cast<std::string*>(string);
  // erase returns 0 for an unknown or already disposed reference, so nothing is deleted twice.
  if (!gHost->strings.erase(s)) return Refuse("a host string that is not live");
  delete s;
  return kNoErr;
}

const AIUnicodeStringSuite kUnicodeString = {FromUTF8, DisposeString};

// Reads only strings that are still live. Any other reference fails without being dereferenced.
bool TextOf(AIUnicodeStringRef string, std::string& text) {
  auto* s = reinterpret_cast<std::string*>(string);
  if (!gHost->strings.count(s)) return false;
  text = *s;
  return true;
}

bool TextOf(AIPascalString string, std::string& text) {
  if (!string) return false;
  // A Pascal string is a length byte followed by that many bytes, with no terminator:
  // {3,'a','b','c'} reads as "abc".
  text.assign(reinterpret_cast<const char*>(string) + 1, string[0]);
  return true;
}

// ---- Layer Suite
Document& Doc() { return gHost->document; }

AIErr AI_CALL GetCurrentLayer(AILayerHandle* layer) {
  *layer = nullptr;
  ORVAN_INJECT(kAILayerSuite, "GetCurrentLayer");
  *layer = reinterpret_cast<AILayerHandle>(Doc().current());
  return kNoErr;
}

AIErr AI_CALL SetCurrentLayer(AILayerHandle handle) {
  ORVAN_INJECT(kAILayerSuite, "SetCurrentLayer");
  Layer* layer = Doc().liveLayer(handle);
  if (!layer) return Refuse("a layer that is not live (SetCurrentLayer)");
  Doc().setCurrent(layer);
  return kNoErr;
}

// A single template serves both title types through the TextOf overloads. The layer given back is
// whatever findLayer returns for the text, still with kNoErr.
template <class Title>
AIErr AI_CALL GetLayerByTitle(AILayerHandle* layer, Title title) {
  *layer = nullptr;
  ORVAN_INJECT(kAILayerSuite, "GetLayerByTitle");
  std::string text;
  if (!TextOf(title, text)) return Refuse("a layer title that is not a live string");
  *layer = reinterpret_cast<AILayerHandle>(Doc().findLayer(text));
  return kNoErr;
}

AIErr AI_CALL DeleteLayer(AILayerHandle handle) {
  ORVAN_INJECT(kAILayerSuite, "DeleteLayer");
  Layer* layer = Doc().liveLayer(handle);
  if (!layer) return Refuse("a layer that is not live (DeleteLayer)");
  Doc().deleteLayer(layer);
  return kNoErr;
}

AIErr AI_CALL InsertLayer(AILayerHandle reference, std::int16_t paintOrder, AILayerHandle* layer) {
  *layer = nullptr;
  ORVAN_INJECT(kAILayerSuite, "InsertLayer");
  // A null reference is allowed and passed on as null, as main does for the default layer. A
  // non-null one must be live.
  Layer* ref = reference ? Doc().liveLayer(reference) : nullptr;
  if (reference && !ref) return Refuse("a layer that is not live (InsertLayer)");
  *layer = reinterpret_cast<AILayerHandle>(Doc().insertLayer(ref, paintOrder));
  return kNoErr;
}

template <class Title>
AIErr AI_CALL SetLayerTitle(AILayerHandle handle, Title title) {
  ORVAN_INJECT(kAILayerSuite, "SetLayerTitle");
  Layer* layer = Doc().liveLayer(handle);
  std::string text;
  if (!layer || !TextOf(title, text)) return Refuse("a layer or title that is not live (SetLayerTitle)");
  layer->title = text;
  return kNoErr;
}

AIErr AI_CALL SetLayerColor(AILayerHandle handle, AIRGBColor color) {
  ORVAN_INJECT(kAILayerSuite, "SetLayerColor");
  Layer* layer = Doc().liveLayer(handle);
  if (!layer) return Refuse("a layer that is not live (SetLayerColor)");
  layer->color = color;
  return kNoErr;
}

AIErr AI_CALL SetLayerEditable(AILayerHandle handle, AIBoolean editable) {
  ORVAN_INJECT(kAILayerSuite, "SetLayerEditable");
  Layer* layer = Doc().liveLayer(handle);
  if (!layer) return Refuse("a layer that is not live (SetLayerEditable)");
  layer->editable = editable != 0;
  return kNoErr;
}

// One table per title type: kOffered lists the Unicode one as version 13 and the Pascal one as
// version 9.
template <class Title>
constexpr AILayerSuiteT<Title> LayerSuite = {GetCurrentLayer,  SetCurrentLayer,       GetLayerByTitle<Title>,
                                             DeleteLayer,      InsertLayer,           SetLayerTitle<Title>,
                                             SetLayerColor,    SetLayerEditable};

// ---- Art Suite
AIErr AI_CALL GetFirstArtOfLayer(AILayerHandle handle, AIArtHandle* group) {
  *group = nullptr;
  ORVAN_INJECT(kAIArtSuite, "GetFirstArtOfLayer");
  Layer* layer = Doc().liveLayer(handle);
  if (!layer) return Refuse("a layer that is not live (GetFirstArtOfLayer)");
  *group = reinterpret_cast<AIArtHandle>(layer->group);
  return kNoErr;
}

// Only groups are made here. The default placement is inside, on top, for a group reference, and
// above otherwise. The paint order given, including the default, is stored on the new art.
AIErr AI_CALL NewArt(std::int16_t type, std::int16_t paintOrder, AIArtHandle reference, AIArtHandle* art) {
  *art = nullptr;
  ORVAN_INJECT(kAIArtSuite, "NewArt");
  Art* ref = Doc().liveArt(reference);
  if (!ref) return Refuse("a reference art object that is not live (NewArt)");
  if (type != kGroupArt) return kBadParameterErr;  // paths come from the shape construction suite
  const bool refIsGroup = ref->shape == Shape::Group;
  const std::int16_t paintOrderGiven = paintOrder;
  if (paintOrder == kPlaceDefault) paintOrder = refIsGroup ? kPlaceInsideOnTop : kPlaceAbove;
  Art* parent = ref;
  std::size_t position = 0;
  switch (paintOrder) {
    case kPlaceInsideOnTop:
      if (!refIsGroup) return kBadParameterErr;
      break;
    case kPlaceInsideOnBottom:
      if (!refIsGroup) return kBadParameterErr;
      // Children are kept top first, so inside-on-top inserts at index 0 and inside-on-bottom at
      // the end.
      position = ref->children.size();
      break;
    case kPlaceAbove:
    case kPlaceBelow: {
      // A reference without a parent has no siblings, so it cannot be placed above or below.
      if (!ref->parent) return kBadParameterErr;
      parent = ref->parent;
      auto& siblings = parent->children;
      position = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), ref) - siblings.begin());
      // With siblings [A, R, C] and reference R, above inserts at 1 (before R) and below at 2.
      if (paintOrder == kPlaceBelow) ++position;
      break;
    }
    default:
      return kBadParameterErr;
  }
  // The lock is judged on the layer of the parent that receives the group, not on the reference's
  // layer.
  if (!parent->layer->editable) return kLockedErr;
  Art* made = Doc().newArt(Shape::Group, parent, position);
  made->paintOrder = paintOrderGiven;
  *art = reinterpret_cast<AIArtHandle>(made);
  return kNoErr;
}

AIErr AI_CALL SetArtUserAttr(AIArtHandle handle, std::int32_t mask, std::int32_t value) {
  ORVAN_INJECT(kAIArtSuite, "SetArtUserAttr");
  Art* art = Doc().liveArt(handle);
  if (!art) return Refuse("an art object that is not live (SetArtUserAttr)");
  // Only the masked bits change: attrs 1010, mask 0011 and value 0001 give 1001.
  art->attrs = (art->attrs & ~mask) | (value & mask);
  return kNoErr;
}

template <class Real>
AIErr AI_CALL GetArtBounds(AIArtHandle handle, AIRealRectT<Real>* bounds) {
  *bounds = {};
  ORVAN_INJECT(kAIArtSuite, "GetArtBounds");
  Art* art = Doc().liveArt(handle);
  if (!art) return Refuse("an art object that is not live (GetArtBounds)");
  // An empty group measures as an empty rectangle at the origin, as the host reports it.
  const Bounds b = Doc().bounds(art).value_or(Bounds{});
  *bounds = {static_cast<Real>(b.left), static_cast<Real>(b.top), static_cast<Real>(b.right), static_cast<Real>(b.bottom)};
  return kNoErr;
}

AIErr AI_CALL SetInsertionPoint(AIArtHandle handle) {
  ORVAN_INJECT(kAIArtSuite, "SetInsertionPoint");
  Art* art = Doc().liveArt(handle);
  // Only a live group can become the insertion point. Anything else is refused and recorded.
  if (!art || art->shape != Shape::Group) return Refuse("an insertion point that is not a live group");
  Doc().setInsertionPoint(art);
  return kNoErr;
}

template <class Real>
constexpr AIArtSuiteT<Real> ArtSuite = {GetFirstArtOfLayer, NewArt, SetArtUserAttr, GetArtBounds<Real>,
                                        SetInsertionPoint};

// ---- Matching Art Suite
AIErr HandOut(const std::vector<Art*>& found, AIArtHandle** matches, std::int32_t* count) {
  // With no matches nothing is allocated, and the caller's cleared null and 0 stand. Otherwise one
  // block named "matching art" is registered, and it stays outstanding until the plug-in frees it
  // through a blocks suite.
  if (found.empty()) return kNoErr;
  void* block = NewBlock(found.size() * sizeof(AIArtHandle), "matching art");
  if (!block) return kOutOfMemoryErr;
  auto* list = static_cast<AIArtHandle*>(block);
  for (std::size_t i = 0; i < found.size(); ++i) list[i] = reinterpret_cast<AIArtHandle>(found[i]);
  *matches = list;
  *count = static_cast<std::int32_t>(found.size());
  return kNoErr;
}

AIErr AI_CALL GetSelectedArt(AIArtHandle** matches, std::int32_t* count) {
  *matches = nullptr;
  *count = 0;
  ORVAN_INJECT(kAIMatchingArtSuite, "GetSelectedArt");
  std::vector<Art*> found;
  // Selected art is taken from all art, while GetMatchingArt looks only at selectable art.
  for (Art* art : Doc().allArt())
    if (art->attrs & kArtSelected) found.push_back(art);
  return HandOut(found, matches, count);
}

AIErr AI_CALL GetMatchingArt(const AIMatchingArtRequest* requests, std::int16_t requestCount, AIArtHandle** matches,
                             std::int32_t* count) {
  *matches = nullptr;
  *count = 0;
  ORVAN_INJECT(kAIMatchingArtSuite, "GetMatchingArt");
  if (!requests || requestCount <= 0) return kBadParameterErr;
  std::vector<Art*> found;
  for (Art* art : Doc().selectableArt()) {
    for (std::int16_t i = 0; i < requestCount; ++i) {
      const AIMatchingArtRequest& s = requests[i];
      // kAnyArt matches anything. Any other type only separates groups from non-groups, so every
      // non-group type matches every path shape. The break adds each art object at most once,
      // however many requests match it.
      const bool typeMatches = s.type == kAnyArt || (s.type == kGroupArt) == (art->shape == Shape::Group);
      if (typeMatches && (art->attrs & s.whichAttr) == (s.attr & s.whichAttr)) {
        found.push_back(art);
        break;
      }
    }
  }
  return HandOut(found, matches, count);
}

const AIMatchingArtSuite kMatchingArt = {GetSelectedArt, GetMatchingArt};

// ---- Shape Construction Suite
AIErr NewShape(const char* op, Shape shape, std::vector<Point> points, AIBoolean reversed, AIArtHandle* art) {
  *art = nullptr;
  // The operation name passed in lets --fail target each constructor separately.
  ORVAN_INJECT(kAIShapeConstructionSuite, op);
  Art* target = Doc().shapeTarget();
  if (!target) return kBadParameterErr;
  if (!target->layer->editable) return kLockedErr;
  // The new shape goes in at index 0 of the target, so it is on top. Shape constructors refuse a
  // missing target or a locked layer without recording a problem.
  Art* made = Doc().newArt(shape, target, 0);
  made->points = std::move(points);
  made->reversed = reversed;
  *art = reinterpret_cast<AIArtHandle>(made);
  return kNoErr;
}

std::vector<Point> Corners(double top, double left, double bottom, double right) {
  // Corners run top-left, top-right, bottom-right, bottom-left as {x, y}: top 10, left 0, bottom
  // 0, right 20 give (0,10), (20,10), (20,0), (0,0).
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

template <class Real>
AIErr AI_CALL NewRect(Real top, Real left, Real bottom, Real right, AIBoolean reversed, AIArtHandle* art) {
  return NewShape("NewRect", Shape::Rectangle, Corners(top, left, bottom, right), reversed, art);
}

template <class Real>
AIErr AI_CALL NewOval(Real top, Real left, Real bottom, Real right, AIBoolean reversed, AIArtHandle* art) {
  return NewShape("NewOval", Shape::Oval, Corners(top, left, bottom, right), reversed, art);
}

// The host's regular polygon starts with a vertex straight above its centre.
template <class Real>
AIErr AI_CALL NewRegularPolygon(std::uint16_t sides, Real centerX, Real centerY, Real radius, AIBoolean reversed,
                                AIArtHandle* art) {
  // Fewer than three sides is refused before the injection check, and is not recorded as a
  // problem.
  if (sides < 3) {
    *art = nullptr;
    return kBadParameterErr;
  }
  std::vector<Point> vertices;
  const double pi = 3.14159265358979323846;
  for (int k = 0; k < sides; ++k) {
    // Vertex k sits at 90 degrees plus k/sides of a turn. A square of radius 1 at the origin gives
    // about (0,1), (-1,0), (0,-1), (1,0).
    const double angle = pi / 2 + 2 * pi * k / sides;
    vertices.push_back({centerX + radius * std::cos(angle), centerY + radius * std::sin(angle)});
  }
  return NewShape("NewRegularPolygon", Shape::Polygon, vertices, reversed, art);
}

template <class Real>
constexpr AIShapeConstructionSuiteT<Real> ShapeConstructionSuite = {NewRect<Real>, NewOval<Real>,
                                                                    NewRegularPolygon<Real>};

// ---- Path Style Suite
AIErr AI_CALL GetPathStyle(AIArtHandle handle, AIPathStyle* style) {
  *style = {};
  ORVAN_INJECT(kAIPathStyleSuite, "GetPathStyle");
  Art* art = Doc().liveArt(handle);
  // Groups carry no path style, so asking for one counts as a refusal.
  if (!art || art->shape == Shape::Group) return Refuse("a path style of something that is not a live path");
  *style = art->style;
  return kNoErr;
}

AIErr AI_CALL SetPathStyle(AIArtHandle handle, const AIPathStyle* style) {
  ORVAN_INJECT(kAIPathStyleSuite, "SetPathStyle");
  Art* art = Doc().liveArt(handle);
  if (!art || art->shape == Shape::Group || !style) return Refuse("a path style for something that is not a live path");
  art->style = *style;
  return kNoErr;
}

const AIPathStyleSuite kPathStyle = {GetPathStyle, SetPathStyle};

// ---- Real Math and Transform Art
template <class Real>
Real AI_CALL DegreeToRadian(Real degrees) {
  // 180 gives about 3.14159, and 90 about 1.5708.
  return degrees * static_cast<Real>(3.14159265358979323846 / 180.0);
}

template <class Real>
void AI_CALL SetRotate(AIRealMatrixT<Real>* m, Real radians) {
  // Stored as a, b, c, d, tx, ty, the order TransformArt reads them in. 90 degrees gives about {0,
  // 1, -1, 0, 0, 0}.
  const Real c = std::cos(radians), s = std::sin(radians);
  *m = {c, s, -s, c, 0, 0};
}

template <class Real>
constexpr AIRealMathSuiteT<Real> RealMathSuite = {DegreeToRadian<Real>, SetRotate<Real>};

template <class Real>
AIErr AI_CALL TransformArt(AIArtHandle handle, const AIRealMatrixT<Real>* m, Real lineScale, std::int32_t flags) {
  ORVAN_INJECT(kAITransformArtSuite, "TransformArt");
  Art* art = Doc().liveArt(handle);
  if (!art || !m) return Refuse("a transform of an art object that is not live");
  // Every call is logged with its line scale and flags. The geometry changes only when
  // kTransformObjects is set.
  art->transforms.push_back({static_cast<double>(lineScale), flags});
  if (flags & kTransformObjects) Doc().transform(art, {m->a, m->b, m->c, m->d, m->tx, m->ty});
  return kNoErr;
}

template <class Real>
constexpr AITransformArtSuiteT<Real> TransformArtSuite = {TransformArt<Real>};

// ---- Menu Suite
template <class Text>
AIErr AI_CALL AddMenuItem(SPPluginRef ref, const char* key, const AIAddMenuItemDataT<Text>* data, std::uint32_t,
                          AIMenuItemHandle* item) {
  *item = nullptr;
  ORVAN_INJECT(kAIMenuSuite, "AddMenuItem");
  PluginRecord* plugin = LivePlugin(ref);
  std::string text;
  if (!plugin || !key || !data || !data->groupName || !TextOf(data->itemText, text))
    return Refuse("a menu item without plug-in, key, group or text");
  MenuItem* made = nullptr;
  // The owner is the name set through the plug-ins suite, or else the file name. Session::run
  // compares this owner with otherPlugin's name. An error from addItem goes back unrecorded.
  if (AIErr err = gHost->menus.addItem(plugin->name.empty() ? plugin->file : plugin->name, key, data->groupName, text, &made))
    return err;
  *item = reinterpret_cast<AIMenuItemHandle>(made);
  return kNoErr;
}

AIErr AI_CALL UpdateMenuItemAutomatically(AIMenuItemHandle handle, std::int16_t action, std::int32_t inArtwork,
                                          std::int32_t notInArtwork, std::int32_t selected, std::int32_t notSelected,
                                          std::int32_t, std::int32_t) {
  // The last two criteria are accepted and dropped. Only the action and the four criteria kept
  // here are stored on the item.
  ORVAN_INJECT(kAIMenuSuite, "UpdateMenuItemAutomatically");
  MenuItem* item = gHost->menus.liveItem(handle);
  if (!item) return Refuse("a menu item that is not live");
  item->automatic = true;
  item->action = action;
  item->ifObjectIsInArtwork = inArtwork;
  item->ifObjectIsNotInArtwork = notInArtwork;
  item->ifIsSelected = selected;
  item->ifIsNotSelected = notSelected;
  return kNoErr;
}

AIErr AI_CALL AddMenuGroupAsSubMenu(const char* name, std::uint32_t, AIMenuItemHandle parent, AIMenuGroup* group) {
  *group = nullptr;
  ORVAN_INJECT(kAIMenuSuite, "AddMenuGroupAsSubMenu");
  MenuItem* item = gHost->menus.liveItem(parent);
  if (!item || !name) return Refuse("a submenu without name or parent item");
  if (AIErr err = gHost->menus.addGroupAsSubmenu(name, item)) return err;
  *group = reinterpret_cast<AIMenuGroup>(item);
  return kNoErr;
}

template <class Text>
constexpr AIMenuSuiteT<Text> MenuSuite = {AddMenuItem<Text>, UpdateMenuItemAutomatically, AddMenuGroupAsSubMenu};

// ---- User Suite: the host's number texts.
template <class Real>
AIErr AI_CALL StringToReal(const char* text, Real* value) {
  *value = 0;
  ORVAN_INJECT(kAIUserSuite, "StringToReal");
  if (!text) return kBadParameterErr;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  // strtod skips leading whitespace and stops at the first character it cannot use: "12abc" gives
  // 12 with success, and only text with no number at its start is refused.
  if (end == text) return kBadParameterErr;
  *value = static_cast<Real>(v);
  return kNoErr;
}

template <class Real>
AIErr AI_CALL RealToString(Real value, std::int16_t decimals, char* text, std::int32_t size) {
  ORVAN_INJECT(kAIUserSuite, "RealToString");
  if (!text || size <= 0) return kBadParameterErr;
  // Output is cut to size - 1 characters plus the terminator: 2.5 with 2 decimals gives "2.50",
  // and a size of 3 gives "2.".
  std::snprintf(text, static_cast<std::size_t>(size), "%.*f", static_cast<int>(decimals), static_cast<double>(value));
  return kNoErr;
}

template <class Real>
constexpr AIUserSuiteT<Real> UserSuite = {StringToReal<Real>, RealToString<Real>};

// Suites a plug-in acquires but this host has no use for: every slot answers that nothing was done.
AIErr AI_CALL NotOffered() { return kUnhandledMsgErr; }
using AnyCall = AIErr(AI_CALL*)();
// Each of the sixteen slots answers kUnhandledMsgErr, whatever suite table it stands in for.
const AnyCall kUnused[16] = {NotOffered, NotOffered, NotOffered, NotOffered, NotOffered, NotOffered,
                             NotOffered, NotOffered, NotOffered, NotOffered, NotOffered, NotOffered,
                             NotOffered, NotOffered, NotOffered, NotOffered};

struct Offered {
  const char* name;
  std::int32_t version;
  const void* suite;
};

// A suite is found only by exact name and version, so a version not listed here answers not found.
// Where two versions are listed, the higher one uses doubles or Unicode strings and the lower one
// floats or Pascal strings.
const Offered kOffered[] = {
    {kSPBlocksSuite, 2, &kBlocks},
    {kSPAccessSuite, 3, &kAccess},
    {kSPPluginsSuite, 4, &kPlugins},
    {kAINotifierSuite, 4, &kNotifier},
    {kAIContextSuite, 7, &kContext},
    {kAIUserSuite, 11, &UserSuite<double>},
    {kAIUserSuite, 6, &UserSuite<float>},
    {kAIFilePathSuite, 4, kUnused},
    {kAIFoldersSuite, 5, kUnused},
    {kAIMatchingArtSuite, 7, &kMatchingArt},
    {kAIMatchingArtSuite, 5, &kMatchingArt},
    {kAIMenuSuite, 11, &MenuSuite<AIUnicodeStringRef>},
    {kAIMenuSuite, 7, &MenuSuite<AIPascalString>},
    {kAIUnicodeStringSuite, 8, &kUnicodeString},
    {kAIDocumentSuite, 14, kUnused},
    {kAIDocumentSuite, 8, kUnused},
    {kAIDocumentListSuite, 8, kUnused},
    {kAIDocumentListSuite, 2, kUnused},
    {kAIActionManagerSuite, 5, kUnused},
    {kAIActionManagerSuite, 2, kUnused},
    {kAIDrawArtSuite, 11, kUnused},
    {kAIDrawArtSuite, 6, kUnused},
    {kAIShapeConstructionSuite, 6, &ShapeConstructionSuite<double>},
    {kAIShapeConstructionSuite, 4, &ShapeConstructionSuite<float>},
    {kAIPathStyleSuite, 13, &kPathStyle},
    {kAIPathStyleSuite, 5, &kPathStyle},
    {kAIRealMathSuite, 3, &RealMathSuite<double>},
    {kAIRealMathSuite, 1, &RealMathSuite<float>},
    {kAITransformArtSuite, 3, &TransformArtSuite<double>},
    {kAITransformArtSuite, 1, &TransformArtSuite<float>},
    {kAIArtSuite, 17, &ArtSuite<double>},
    {kAIArtSuite, 10, &ArtSuite<float>},
    {kAILayerSuite, 13, &LayerSuite<AIUnicodeStringRef>},
    {kAILayerSuite, 9, &LayerSuite<AIPascalString>},
    {kAIMaskFlattenerSuite, 5, kUnused},
    {kAIArtSetSuite, 8, kUnused},
    {kAIMaskSuite, 5, kUnused},
    {kAIArtStyleSuite, 7, kUnused},
    {kAIArtStyleParserSuite, 8, kUnused},
    {kAIArtConverterSuite, 3, kUnused},
    {kAIMdMemorySuite, 1, kUnused},
    {kAIUndoSuite, 4, kUnused},
    {kADMBasicSuite, 2, AdmBasicSuite()},
    {kADMDialogSuite, 5, AdmDialogSuite()},
    {kADMItemSuite, 7, AdmItemSuite()},
    {kADMIconSuite, 1, kUnused},
    {kAITextFrameSuite, 1, kUnused},
};

}  // namespace

// This table goes into every message's basic field, and it is the plug-in's way to reach every
// other suite.
const SPBasicSuite* BasicSuite() { return &kBasic; }

const void* FindSuite(const std::string& name, std::int32_t version) {
  // The withheld set is checked first, so any listed suite can be denied for the session.
  if (gHost->withheld.count(Key(name, version))) return nullptr;
  for (const Offered& o : kOffered)
    if (name == o.name && version == o.version) return o.suite;
  return nullptr;
}

}  // namespace orvan::aihost
