// Documents, pages, layers, shapes and their fill, outline and colour objects. Every coordinate
// goes in and out in the document's current unit and is kept in millimetres.
#include <cmath>
#include <map>
#include <numbers>

#include "automation_object.h"
#include "document_output.h"
#include "objects.h"

namespace orvan::corelsim {

namespace {

// Exposes the simulated document model to a plug-in as COM automation objects: a document hands
// out pages, a page hands out layers and shapes, a layer draws new shapes, and a shape hands out
// fill and outline objects, which hand out colour objects. Each wrapper holds shared pointers into
// the model and writes straight into it, so a change made through one wrapper is seen by every
// other wrapper and by the dump. Lengths are converted with the document's unit on each call, so
// changing the unit affects only later calls. Layer wrappers are kept one per layer through a
// registry that their constructor and destructor maintain, and deleted layers and shapes stay
// reachable but refuse most calls.
const wchar_t* kDeletedLayer = L"The layer has been deleted.";

// -------------------------------------------------------------------------------------------------
class ColorObject final : public AutomationObject<IColor> {
public:
  // The callers in this file pass either a layer or a shape and leave the other null; a colour on
  // a layer takes RGB only, while a colour on a shape can take RGB or CMYK.
  ColorObject(std::shared_ptr<Layer> layer, std::shared_ptr<Shape> shape)
      : AutomationObject("Color"), layer_(std::move(layer)), shape_(std::move(shape)) {}
  HRESULT STDMETHODCALLTYPE RGBAssign(LONG r, LONG g, LONG b) override {
    // All components are checked before anything is written, so a call such as (10, 300, 0) fails
    // with E_INVALIDARG and leaves the colour as it was.
    for (long v : {r, g, b})
      if (v < 0 || v > 255) return HostFailure(L"An RGB component must lie between 0 and 255.", E_INVALIDARG);
    if (layer_) layer_->color = {int(r), int(g), int(b)};
    // Setting RGB clears any CMYK value, and CMYKAssign does the reverse, so a shape keeps at most
    // one fill model at a time.
    if (shape_) { shape_->rgb = std::array<int, 3>{int(r), int(g), int(b)}; shape_->cmyk.reset(); }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CMYKAssign(LONG c, LONG m, LONG y, LONG k) override {
    for (long v : {c, m, y, k})
      if (v < 0 || v > 100) return HostFailure(L"A CMYK component must lie between 0 and 100.", E_INVALIDARG);
    if (shape_) { shape_->cmyk = std::array<int, 4>{int(c), int(m), int(y), int(k)}; shape_->rgb.reset(); }
    return S_OK;
  }

private:
  std::shared_ptr<Layer> layer_;
  std::shared_ptr<Shape> shape_;
};

class FillObject final : public AutomationObject<IFill> {
public:
  explicit FillObject(std::shared_ptr<Shape> shape) : AutomationObject("Fill"), shape_(std::move(shape)) {}
  HRESULT STDMETHODCALLTYPE get_UniformColor(IDispatch** color) override {
    // The colour object shares the shape, so assigning through it changes this shape's fill
    // directly.
    return Out(new ColorObject(nullptr, shape_), color);
  }

private:
  std::shared_ptr<Shape> shape_;
};

class OutlineObject final : public AutomationObject<IOutline> {
public:
  OutlineObject(std::shared_ptr<Document> doc, std::shared_ptr<Shape> shape)
      : AutomationObject("Outline"), doc_(std::move(doc)), shape_(std::move(shape)) {}
  HRESULT STDMETHODCALLTYPE put_Width(double width) override {
    // Written as a negated comparison so that NaN is rejected along with negative widths; zero is
    // accepted.
    if (!(width >= 0)) return HostFailure(L"An outline width cannot be negative.", E_INVALIDARG);
    shape_->outline = doc_->toMm(width);
    return S_OK;
  }

private:
  std::shared_ptr<Document> doc_;
  std::shared_ptr<Shape> shape_;
};

// -------------------------------------------------------------------------------------------------
// A shape, or the document's selection acting as one shape.
class ShapeObject final : public AutomationObject<IShape> {
public:
  // A null shape makes the selection object, which answers for every selected shape together and
  // has no fill or outline.
  ShapeObject(std::shared_ptr<Document> doc, std::shared_ptr<Shape> shape)
      : AutomationObject(shape ? "Shape" : "Selection"), doc_(std::move(doc)), shape_(std::move(shape)) {}

  HRESULT STDMETHODCALLTYPE AddToSelection() override {
    if (HRESULT hr = alive(); FAILED(hr)) return hr;
    if (!shape_) return S_OK;
    // The set's insert reports whether the pointer was new, so adding the same shape twice leaves
    // the ordered selection list unchanged; the list keeps the order in which shapes were first
    // added.
    if (!doc_->selectedShapes.insert(shape_.get()).second) return S_OK;
    doc_->selection.push_back(shape_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetBoundingBox(double* x, double* y, double* w, double* h, VARIANT_BOOL outline) override {
    if (!x || !y || !w || !h) return E_POINTER;
    if (HRESULT hr = alive(); FAILED(hr)) return hr;
    Box b;
    if (shape_) {
      // A non-zero VARIANT_BOOL counts as true, so the outline width is included in the box
      // whenever the caller passes anything other than VARIANT_FALSE.
      b = shape_->bounds(outline != VARIANT_FALSE);
    } else {
      const auto selected = doc_->selected();
      // An empty selection has no box; the host answers zeros.
      if (!selected.empty()) {
        // The union starts from the first box and needs no sentinel values; the loop visits the
        // first shape again, which changes nothing. For boxes (0,0,10,5) and (8,2,4,10), x1 = 12
        // and y1 = 12, so the union is (0,0,12,12).
        Box first = selected[0]->bounds(outline != VARIANT_FALSE);
        double x0 = first.x, y0 = first.y, x1 = first.x + first.w, y1 = first.y + first.h;
        for (const auto& s : selected) {
          Box e = s->bounds(outline != VARIANT_FALSE);
          x0 = std::min(x0, e.x); y0 = std::min(y0, e.y);
          x1 = std::max(x1, e.x + e.w); y1 = std::max(y1, e.y + e.h);
        }
        b = {x0, y0, x1 - x0, y1 - y0};
      }
    }
    *x = doc_->fromMm(b.x); *y = doc_->fromMm(b.y); *w = doc_->fromMm(b.w); *h = doc_->fromMm(b.h);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Fill(IDispatch** fill) override {
    if (!shape_) return HostFailure(L"The selection has no fill of its own.");
    return Out(new FillObject(shape_), fill);
  }
  HRESULT STDMETHODCALLTYPE get_Outline(IDispatch** outline) override {
    if (!shape_) return HostFailure(L"The selection has no outline of its own.");
    return Out(new OutlineObject(doc_, shape_), outline);
  }

private:
  // Only a real shape that has been deleted fails here; the selection object always passes.
  HRESULT alive() const { return shape_ && shape_->deleted ? HostFailure(L"The shape has been deleted.") : S_OK; }
  std::shared_ptr<Document> doc_;
  std::shared_ptr<Shape> shape_;
};

class ShapesObject final : public AutomationObject<IShapes> {
public:
  // The list is copied when the object is made, so shapes drawn afterwards do not appear in it.
  ShapesObject(std::shared_ptr<Document> doc, std::vector<std::shared_ptr<Shape>> shapes)
      : AutomationObject("Shapes"), doc_(std::move(doc)), shapes_(std::move(shapes)) {}
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override { return Answer(count, shapes_.size()); }
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IDispatch** shape) override {
    // Indexes are 1-based: with three shapes, 1 to 3 are valid, item 3 is shapes_[2], and 0 or 4
    // return DISP_E_BADINDEX.
    if (index < 1 || size_t(index) > shapes_.size())
      return HostFailure(L"There is no shape at index " + std::to_wstring(index) + L".", DISP_E_BADINDEX);
    return Out(new ShapeObject(doc_, shapes_[size_t(index - 1)]), shape);
  }

private:
  std::shared_ptr<Document> doc_;
  std::vector<std::shared_ptr<Shape>> shapes_;
};

// -------------------------------------------------------------------------------------------------
class LayerObject final : public AutomationObject<ILayer> {
public:
  LayerObject(std::shared_ptr<Document> doc, std::shared_ptr<Layer> layer)
      : AutomationObject("Layer"), doc_(std::move(doc)), layer_(std::move(layer)) {
    // The registry holds non-owning pointers, so the destructor must remove the entry before the
    // object is freed, or NewLayerObject would hand out a dangling pointer.
    Live()[layer_.get()] = this;
  }
  ~LayerObject() override { Live().erase(layer_.get()); }
  // One object per layer while any is held, as the host hands out its own layer objects: the
  // same layer reached twice is the same COM object.
  static std::map<const Layer*, LayerObject*>& Live() {
    static std::map<const Layer*, LayerObject*> live;
    return live;
  }

  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL v) override {
    if (layer_->deleted) return HostFailure(kDeletedLayer);
    layer_->visible = v != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Editable(VARIANT_BOOL v) override {
    if (layer_->deleted) return HostFailure(kDeletedLayer);
    layer_->editable = v != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Color(IDispatch** color) override {
    if (layer_->deleted) return HostFailure(kDeletedLayer);
    return Out(new ColorObject(layer_, nullptr), color);
  }
  HRESULT STDMETHODCALLTYPE Delete() override {
    if (layer_->deleted) return HostFailure(kDeletedLayer);
    if (layer_->guides) return HostFailure(L"The guides layer cannot be deleted.");
    // The page lists its layers bottom first, so after the erase, back() is the topmost layer that
    // remains.
    auto& layers = layer_->page->layers;
    for (auto it = layers.begin(); it != layers.end(); ++it)
      if (*it == layer_) { layers.erase(it); break; }
    layer_->deleted = true;
    // Shapes stay in the deleted layer's list and are only flagged, so wrappers that are still
    // held fail through alive() instead of pointing at freed memory.
    for (auto& s : layer_->shapes) s->deleted = true;
    // If the active layer is deleted, the topmost remaining layer becomes active, or the active
    // layer becomes null when the page has no layers left.
    if (doc_->activeLayer.lock() == layer_) doc_->activeLayer = layers.empty() ? nullptr : layers.back();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Activate() override {
    if (layer_->deleted) return HostFailure(kDeletedLayer);
    doc_->activeLayer = layer_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateEllipse2(double cx, double cy, double r1, double r2, double start, double end,
                                           VARIANT_BOOL pie, IDispatch** shape) override {
    // A zero second radius means a circle; for r1 = 2 and r2 = 0, both rx and ry become mm(2). The
    // start and end angles are recorded as given, in degrees, and are not converted.
    if (!(r1 > 0) || r2 < 0) return HostFailure(L"An ellipse needs a positive radius.", E_INVALIDARG);
    auto s = make("ellipse");
    // make returns null for a deleted, locked or guides layer, and creationRefused turns that into
    // the matching error.
    if (!s) return creationRefused();
    s->cx = mm(cx); s->cy = mm(cy); s->rx = mm(r1); s->ry = r2 == 0 ? s->rx : mm(r2);
    s->call = {{"centerX", s->cx}, {"centerY", s->cy}, {"radius1", mm(r1)}, {"radius2", mm(r2)},
               {"startAngle", start}, {"endAngle", end}, {"pie", pie ? 1.0 : 0.0}};
    return Out(new ShapeObject(doc_, s), shape);
  }
  HRESULT STDMETHODCALLTYPE CreateRectangle2(double x, double y, double w, double h, double ul, double ur,
                                             double lr, double ll, IDispatch** shape) override {
    if (!(w > 0) || !(h > 0)) return HostFailure(L"A rectangle needs a positive width and height.", E_INVALIDARG);
    auto s = make("rectangle");
    if (!s) return creationRefused();
    s->x = mm(x); s->y = mm(y); s->w = mm(w); s->h = mm(h);
    s->call = {{"x", s->x}, {"y", s->y}, {"width", s->w}, {"height", s->h},
               {"radii", std::abs(ul) + std::abs(ur) + std::abs(lr) + std::abs(ll)}};
    return Out(new ShapeObject(doc_, s), shape);
  }
  HRESULT STDMETHODCALLTYPE CreateRectangle(double left, double top, double right, double bottom, LONG ul, LONG ur,
                                            LONG lr, LONG ll, IDispatch** shape) override {
    auto s = make("rectangle");
    if (!s) return creationRefused();
    // The edges may come in either order; the rectangle lies between them.
    s->x = mm(std::min(left, right)); s->w = mm(std::abs(right - left));
    s->y = mm(std::min(top, bottom)); s->h = mm(std::abs(top - bottom));
    s->call = {{"left", mm(left)}, {"top", mm(top)}, {"right", mm(right)}, {"bottom", mm(bottom)},
               {"radii", double(std::abs(ul) + std::abs(ur) + std::abs(lr) + std::abs(ll))}};
    return Out(new ShapeObject(doc_, s), shape);
  }
  HRESULT STDMETHODCALLTYPE CreatePolygon2(double cx, double cy, double radius, LONG sides, double angle,
                                           double sharpness, VARIANT_BOOL star, LONG complexity,
                                           IDispatch** shape) override {
    if (sides < 3 || sides > 500 || !(radius > 0))
      return HostFailure(L"A polygon needs 3 to 500 sides and a positive radius.", E_INVALIDARG);
    auto s = make("polygon");
    if (!s) return creationRefused();
    // The first corner points in the direction of the angle, in degrees from the x axis.
    for (long k = 0; k < sides; ++k) {
      // Corners are spaced evenly from the given angle; with 4 sides and angle 0, they lie at 0,
      // 90, 180 and 270 degrees: (cx+r, cy), (cx, cy+r), (cx−r, cy), (cx, cy−r) in millimetres.
      const double a = (angle + 360.0 * double(k) / double(sides)) * std::numbers::pi / 180.0;
      s->vertices.push_back({mm(cx) + mm(radius) * std::cos(a), mm(cy) + mm(radius) * std::sin(a)});
    }
    // Sharpness, the star flag and the complexity are only recorded, because the vertices above
    // always form a regular polygon.
    s->call = {{"centerX", mm(cx)}, {"centerY", mm(cy)}, {"radius", mm(radius)}, {"sides", double(sides)},
               {"angle", angle}, {"sharpness", sharpness}, {"star", star ? 1.0 : 0.0},
               {"starComplexity", double(complexity)}};
    return Out(new ShapeObject(doc_, s), shape);
  }

private:
  double mm(double v) const { return doc_->toMm(v); }
  std::shared_ptr<Shape> make(const char* kind) {
    // The refusal check comes before the allocation, so a refused call does not use up a shape id.
    if (layer_->deleted || !layer_->editable || layer_->guides) return nullptr;
    auto s = std::make_shared<Shape>();
    s->id = TheHost().nextShapeId++;
    s->kind = kind;
    s->layer = layer_.get();
    // The flag is true only when the page's guides layer is locked and the master page either is
    // absent or has its guides layer locked as well.
    s->guidesLocked = !layer_->page->guides->editable && !(doc_->master && doc_->master->guides->editable);
    // New shapes start with the host's default outline, as in CorelDRAW: a hairline of 0.2 mm.
    s->outline = 0.2;
    // Shapes are appended, so the newest shape is last in the layer's list.
    layer_->shapes.push_back(s);
    return s;
  }
  HRESULT creationRefused() const {
    if (layer_->deleted) return HostFailure(kDeletedLayer);
    // A guides layer refused by make also gets this locked-layer message, because only deletion is
    // reported separately.
    return HostFailure(L"The layer \"" + Wide(layer_->name) + L"\" is locked: nothing can be drawn on it.");
  }
  std::shared_ptr<Document> doc_;
  std::shared_ptr<Layer> layer_;
};

class LayersObject final : public AutomationObject<ILayers> {
public:
  LayersObject(std::shared_ptr<Document> doc, std::shared_ptr<Page> page)
      : AutomationObject("Layers"), doc_(std::move(doc)), page_(std::move(page)) {}
  HRESULT STDMETHODCALLTYPE Find(BSTR name, IDispatch** layer) override {
    if (!layer) return E_POINTER;
    *layer = nullptr;
    const std::string wanted = Narrow(name);
    // The search runs from the top layer down, so when two layers share a name, the topmost one is
    // returned; if no layer matches, the call succeeds with a null result.
    for (auto it = page_->layers.rbegin(); it != page_->layers.rend(); ++it)
      if ((*it)->name == wanted) return Out(NewLayerObject(doc_, *it), layer);
    return S_OK;
  }

private:
  std::shared_ptr<Document> doc_;
  std::shared_ptr<Page> page_;
};

class PageObject final : public AutomationObject<IPage> {
public:
  PageObject(std::shared_ptr<Document> doc, std::shared_ptr<Page> page)
      : AutomationObject("Page"), doc_(std::move(doc)), page_(std::move(page)) {}
  HRESULT STDMETHODCALLTYPE get_Layers(IDispatch** layers) override { return Out(new LayersObject(doc_, page_), layers); }
  // The new layer goes on top of the page's layers. Names are not checked for duplicates, and the
  // active layer does not change.
  HRESULT STDMETHODCALLTYPE CreateLayer(BSTR name, IDispatch** layer) override {
    auto l = std::make_shared<Layer>();
    l->name = Narrow(name);
    l->page = page_.get();
    page_->layers.push_back(l);
    return Out(NewLayerObject(doc_, l), layer);
  }
  HRESULT STDMETHODCALLTYPE get_GuidesLayer(IDispatch** layer) override {
    // The guides layer goes through the same registry, so repeated requests return the same COM
    // object.
    return Out(NewLayerObject(doc_, page_->guides), layer);
  }
  HRESULT STDMETHODCALLTYPE get_Shapes(IDispatch** shapes) override {
    return Out(new ShapesObject(doc_, page_->shapes()), shapes);
  }

private:
  std::shared_ptr<Document> doc_;
  std::shared_ptr<Page> page_;
};

class DocumentObject final : public AutomationObject<IDocument> {
public:
  explicit DocumentObject(std::shared_ptr<Document> doc) : AutomationObject("Document"), doc_(std::move(doc)) {}
  // Groups may nest: each Begin appends an open record, and each End closes the most recent one
  // that is still open. Begin A, Begin B, End closes B and leaves A open.
  HRESULT STDMETHODCALLTYPE BeginCommandGroup(BSTR name) override {
    doc_->groups.push_back({Narrow(name), false});
    ++doc_->openGroups;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndCommandGroup() override {
    for (auto it = doc_->groups.rbegin(); it != doc_->groups.rend(); ++it)
      if (!it->closed) {
        it->closed = true;
        --doc_->openGroups;
        return S_OK;
      }
    // An End with no open group fails and leaves the count of open groups unchanged.
    return HostFailure(L"No command group is open.");
  }
  HRESULT STDMETHODCALLTYPE get_Unit(LONG* unit) override { return Answer(unit, doc_->unit); }
  HRESULT STDMETHODCALLTYPE put_Unit(LONG unit) override {
    // Only units with a known millimetre factor are accepted, which keeps the dereference in toMm
    // and fromMm valid. Lengths already stored stay in millimetres, so they are not affected.
    if (!Document::millimetresPer(unit)) return HostFailure(L"Unknown unit " + std::to_wstring(unit) + L".", E_INVALIDARG);
    doc_->unit = unit;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ReferencePoint(LONG* point) override { return Answer(point, doc_->referencePoint); }
  HRESULT STDMETHODCALLTYPE put_ReferencePoint(LONG point) override {
    // Only the value 1 to 9 is checked and stored here; nothing in this file uses it to position
    // shapes.
    if (point < 1 || point > 9) return HostFailure(L"Unknown reference point.", E_INVALIDARG);
    doc_->referencePoint = point;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ActivePage(IDispatch** page) override {
    return Out(new PageObject(doc_, doc_->pages.at(size_t(doc_->activePage))), page);
  }
  HRESULT STDMETHODCALLTYPE get_MasterPage(IDispatch** page) override { return Out(new PageObject(doc_, doc_->master), page); }
  HRESULT STDMETHODCALLTYPE get_Shapes(IDispatch** shapes) override {
    return Out(new ShapesObject(doc_, doc_->shapes()), shapes);
  }
  HRESULT STDMETHODCALLTYPE PublishToPDF(BSTR file) override {
    const std::string path = Narrow(file);
    std::string error;
    // Only the active page is written, and the path is added to the host's record only when the
    // write succeeds.
    if (!WritePdf(*doc_, doc_->page(), path, error))
      return HostFailure(L"Could not publish \"" + Wide(path) + L"\": " + Wide(error));
    TheHost().pdfs.push_back(path);
    return S_OK;
  }

private:
  std::shared_ptr<Document> doc_;
};

}  // namespace

IDispatch* NewDocumentObject(std::shared_ptr<Document> document) { return new DocumentObject(std::move(document)); }
IDispatch* NewLayerObject(std::shared_ptr<Document> document, std::shared_ptr<Layer> layer) {
  // A layer that already has a live wrapper gets that wrapper back with one more reference, so
  // each returned pointer carries one reference whether the wrapper is reused or new.
  if (auto known = LayerObject::Live().find(layer.get()); known != LayerObject::Live().end()) {
    known->second->AddRef();
    return known->second;
  }
  return new LayerObject(std::move(document), std::move(layer));
}
IDispatch* NewSelectionObject(std::shared_ptr<Document> document) { return new ShapeObject(std::move(document), nullptr); }

}  // namespace orvan::corelsim
