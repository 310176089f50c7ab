// Draws the registration-mark frame through the host: layers, selection, measurement, shapes,
// all in millimetres, as one undo step; the geometry itself comes from the shared frame module.
#include "registration_marks.h"

#include <windows.h>

#include <string>
#include <utility>

#include "coreldraw_frame.h"
#include "com/host_window.h"
#include "host_members.h"
#include "platform/message_box.h"

namespace orvan::corel {

namespace {

using frame::ElementKind;

constexpr const wchar_t* kRegmarkLayer = L"Regmark";
constexpr const wchar_t* kSquaresLayer = L"Cut Out Squares";

Dispatch ActiveDocument(const Dispatch& app) { return app.object(member::ActiveDocument); }
Dispatch ActivePage(const Dispatch& app) { return ActiveDocument(app).object(member::ActivePage); }

Dispatch FindLayer(const Dispatch& app, const wchar_t* name) {
  return ActivePage(app).object(member::Layers).object(member::Find, {Variant::text(name)});
}

void WarnNoArtwork(const Dispatch& app) {
  ShowMessage(HostMainWindow(app), L"The active page holds no artwork: there is nothing to put registration marks around.",
              L"Warning", MB_OK | MB_ICONWARNING);
}

// What the command changes besides the page's content; put back on every way out, so that a
// host error half-way leaves the document's settings as the user had them.
class DocumentSettings {
public:
  explicit DocumentSettings(const Dispatch& app) : app_(app) {}
  DocumentSettings(const DocumentSettings&) = delete;
  DocumentSettings& operator=(const DocumentSettings&) = delete;
  ~DocumentSettings() {
    if (saved_ && !restored_) restoreQuietly();
  }

  void apply() {
    const Dispatch document = ActiveDocument(app_);
    unit_ = document.get(member::Unit);
    referencePoint_ = document.get(member::ReferencePoint);
    saved_ = true;
    document.put(member::ReferencePoint, Variant::integer(kReferencePointCentre));
    document.put(member::Unit, Variant::integer(kUnitMillimetres));
    guidesLocked_ = true;
    setGuidesEditable(false);
    activeLayer_ = app_.object(member::ActiveLayer);
  }

  const Dispatch& activeLayer() const { return activeLayer_; }
  // The user's active layer was an earlier run's mark layer, which the command deleted: its
  // successor of the same name becomes active at the end instead (none for a squares layer that
  // a plain run removes).
  void activeLayerReplacedBy(Dispatch successor) { activeLayer_ = std::move(successor); }

  void restore() {
    activateRemembered();
    setGuidesEditable(true);
    const Dispatch document = ActiveDocument(app_);
    document.put(member::Unit, unit_);
    document.put(member::ReferencePoint, referencePoint_);
    restored_ = true;
  }

private:
  void activateRemembered() {
    if (activeLayer_) activeLayer_.call(member::Activate);
  }

  void setGuidesEditable(bool editable) {
    const Dispatch document = ActiveDocument(app_);
    document.object(member::MasterPage).object(member::GuidesLayer).put(member::Editable, Variant::boolean(editable));
    document.object(member::ActivePage).object(member::GuidesLayer).put(member::Editable, Variant::boolean(editable));
  }
  // Each step on its own: one refusal must not keep the others from being put back.
  void restoreQuietly() noexcept {
    const Dispatch document = [&] { try { return ActiveDocument(app_); } catch (...) { return Dispatch(); } }();
    try { activateRemembered(); } catch (...) {}
    if (guidesLocked_) {
      try { document.object(member::MasterPage).object(member::GuidesLayer).put(member::Editable, Variant::boolean(true)); } catch (...) {}
      try { document.object(member::ActivePage).object(member::GuidesLayer).put(member::Editable, Variant::boolean(true)); } catch (...) {}
    }
    try { document.put(member::Unit, unit_); } catch (...) {}
    try { document.put(member::ReferencePoint, referencePoint_); } catch (...) {}
  }

  Dispatch app_;
  Variant unit_, referencePoint_;
  Dispatch activeLayer_;
  bool saved_ = false;
  bool guidesLocked_ = false;
  bool restored_ = false;
};

// A host that answers Delete without removing the layer must not hold the command in a loop.
constexpr int kMostLayersOfOneName = 1000;

// Deletes every layer of that name from the active page: a page can hold several (a merged
// template, an older tool), and one left behind would have its old marks measured as artwork.
// Gives whether the user's active layer was among them. A failed lookup or deletion is shown
// and the command goes on.
bool RemovePageLayer(const Dispatch& app, const wchar_t* name, const Dispatch& userLayer) {
  bool removedUserLayer = false;
  try {
    for (int i = 0; i < kMostLayersOfOneName; ++i) {
      const Dispatch layer = FindLayer(app, name);
      if (!layer) break;
      const bool isUserLayer = layer.sameObject(userLayer);
      layer.call(member::Delete);
      removedUserLayer = removedUserLayer || isUserLayer;
    }
  } catch (const HostError&) {
    // Deliberately the thread's last Windows error, not the host's code: the box has always shown it.
    const DWORD code = GetLastError();
    ShowMessage(HostMainWindow(app), L"Error: " + std::to_wstring(code), L"ID", MB_OK);
  }
  return removedUserLayer;
}

Dispatch AddMarkLayer(const Dispatch& app, const wchar_t* name, DocumentSettings& settings) {
  const bool replacesUserLayer = RemovePageLayer(app, name, settings.activeLayer());
  Dispatch layer = ActivePage(app).object(member::CreateLayer, {Variant::text(name)});
  if (replacesUserLayer) settings.activeLayerReplacedBy(layer);
  layer.put(member::Visible, Variant::boolean(true));
  layer.put(member::Editable, Variant::boolean(false));
  layer.object(member::Color).call(member::RGBAssign, {Variant::integer(0), Variant::integer(0), Variant::integer(0)});
  return layer;
}

void Style(const Dispatch& shape) {
  shape.object(member::Fill)
      .object(member::UniformColor)
      .call(member::CMYKAssign, {Variant::integer(0), Variant::integer(0), Variant::integer(0), Variant::integer(100)});
  shape.object(member::Outline).put(member::Width, Variant::real(0));
}

Dispatch DrawElement(const Dispatch& layer, const frame::CorelElement& e) {
  switch (e.kind) {
    case ElementKind::Mark:
      return layer.object(member::CreateEllipse2,
                          {Variant::real(e.ellipse.centerX), Variant::real(e.ellipse.centerY),
                           Variant::real(e.ellipse.radius1), Variant::real(e.ellipse.radius2),
                           Variant::real(e.ellipse.startAngle), Variant::real(e.ellipse.endAngle),
                           Variant::boolean(e.ellipse.pie)});
    case ElementKind::Square: {
      const double r = e.square.cornerRadius;
      return layer.object(member::CreateRectangle2,
                          {Variant::real(e.square.x), Variant::real(e.square.y), Variant::real(e.square.width),
                           Variant::real(e.square.height), Variant::real(r), Variant::real(r), Variant::real(r),
                           Variant::real(r)});
    }
    case ElementKind::Triangle:
      return layer.object(member::CreatePolygon2,
                          {Variant::real(e.polygon.centerX), Variant::real(e.polygon.centerY),
                           Variant::real(e.polygon.radius), Variant::integer(e.polygon.sides),
                           Variant::real(e.polygon.param1), Variant::real(e.polygon.param2),
                           Variant::boolean(e.polygon.flag), Variant::integer(e.polygon.intParam)});
    case ElementKind::Line: {
      const long r = long(e.line.cornerRadius);
      return layer.object(member::CreateRectangle,
                          {Variant::real(e.line.left), Variant::real(e.line.top), Variant::real(e.line.right),
                           Variant::real(e.line.bottom), Variant::integer(r), Variant::integer(r),
                           Variant::integer(r), Variant::integer(r)});
    }
  }
  return {};
}

long PageShapeCount(const Dispatch& app) { return ActivePage(app).object(member::Shapes).get(member::Count).toInteger(); }

void AddRegistrationMarks(CommandTable& table, bool withSquares) {
  const Dispatch& app = table.application;
  DocumentSettings settings(app);
  settings.apply();

  Dispatch regmarkLayer = AddMarkLayer(app, kRegmarkLayer, settings);
  Dispatch squaresLayer = AddMarkLayer(app, kSquaresLayer, settings);
  if (!withSquares && RemovePageLayer(app, kSquaresLayer, settings.activeLayer())) settings.activeLayerReplacedBy({});

  const Dispatch shapes = ActivePage(app).object(member::Shapes);
  const long n = shapes.get(member::Count).toInteger();
  if (n == 0) {
    // The page held earlier marks only: they are replaced, and there is nothing to mark.
    WarnNoArtwork(app);
    settings.restore();
    return;
  }
  for (long i = 1; i <= n; ++i) shapes.object(member::Item, {Variant::integer(i)}).call(member::AddToSelection);

  frame::CorelBox box;
  app.object(member::ActiveSelection)
      .call(member::GetBoundingBox, {Variant::realOut(&box.x), Variant::realOut(&box.y), Variant::realOut(&box.w),
                                     Variant::realOut(&box.h), Variant::boolean(false)});
  const frame::CorelFrame marks = frame::BuildCorelFrame(box, withSquares);
  if (marks.status != frame::FrameStatus::Ok)
    throw HostError(E_INVALIDARG, L"The artwork on the active page is too large for registration marks.");

  regmarkLayer.put(member::Editable, Variant::boolean(true));
  if (withSquares) squaresLayer.put(member::Editable, Variant::boolean(true));
  for (const frame::CorelElement& element : marks.elements)
    Style(DrawElement(element.layer == frame::FrameLayer::Regmark ? regmarkLayer : squaresLayer, element));
  regmarkLayer.put(member::Editable, Variant::boolean(false));
  if (withSquares) squaresLayer.put(member::Editable, Variant::boolean(false));

  settings.restore();
}

// One undo step named after the command, closed also when a host error stops the drawing.
void RunInCommandGroup(CommandTable& table, const wchar_t* groupName, bool withSquares) {
  const Dispatch& app = table.application;
  if (!ActiveDocument(app)) throw HostError(E_POINTER, L"There is no open document to put registration marks on.");
  // A page without any shape is left as it was; the count includes earlier marks, which the run
  // replaces before it measures.
  if (PageShapeCount(app) == 0) {
    WarnNoArtwork(app);
    return;
  }
  ActiveDocument(app).call(member::BeginCommandGroup, {Variant::text(groupName)});
  try {
    AddRegistrationMarks(table, withSquares);
  } catch (...) {
    try { ActiveDocument(app).call(member::EndCommandGroup); } catch (...) {}
    throw;
  }
  ActiveDocument(app).call(member::EndCommandGroup);
}

}  // namespace

void SetCutrixMarkers(CommandTable& table) { RunInCommandGroup(table, L"Add Cutrix regmarks", false); }

void SetCutrixMarkersAndSquares(CommandTable& table) {
  RunInCommandGroup(table, L"Set Cutrix regmarkers and cut out squares", true);
}

}  // namespace orvan::corel
