// The application object: version, ready flag, windows, active document, plug-in commands,
// event subscriptions, templates and palettes.
#include "artwork_json.h"
#include "automation_object.h"
#include "host_files.h"
#include "objects.h"

namespace orvan::corelsim {

namespace {

// Simulates the CorelDRAW Application object and the small Window and Palettes objects it hands
// out, keeping everything it learns in the shared Host state from TheHost(). Getters build a new
// automation object on each call and pass it through Out, or pass null when there is no open
// document. The command, event and template methods log each request in Host lists such as
// commandLog, advised, unadvised, palettes and templates. Ready answers VARIANT_FALSE for the
// first notReadyReads reads, which lets a plug-in's wait-for-ready loop be exercised. A document
// whose closed flag is set counts as no active document.
class WindowObject final : public AutomationObject<IWindow> {
public:
  explicit WindowObject(HWND window) : AutomationObject("Window"), window_(window) {}
  HRESULT STDMETHODCALLTYPE get_Handle(LONG* handle) override {
    // Window handles carry 32 significant bits, also in 64-bit processes.
    return Answer(handle, LONG(reinterpret_cast<LONG_PTR>(window_)));
  }

private:
  HWND window_;
};

// What Palettes.Open answers; the plug-in releases it at once.
class PaletteObject final : public AutomationObject<IPalette> {
public:
  PaletteObject() : AutomationObject("Palette") {}
};

class PalettesObject final : public AutomationObject<IPalettes> {
public:
  PalettesObject() : AutomationObject("Palettes") {}
  // CheckPaletteFile reports in problem why a path is unusable. A refused path goes to
  // palettesRefused and a host error, an accepted one to palettes, so both outcomes can be checked
  // afterwards.
  HRESULT STDMETHODCALLTYPE Open(BSTR file, IDispatch** palette) override {
    const std::string path = Narrow(file);
    std::string name, problem;
    if (!CheckPaletteFile(path, name, problem)) {
      TheHost().palettesRefused.push_back(path);
      return HostFailure(L"Cannot open the palette \"" + Wide(path) + L"\": " + Wide(problem));
    }
    TheHost().palettes.push_back(path);
    return Out(new PaletteObject(), palette);
  }
};

class ApplicationObject final : public AutomationObject<IApplication> {
public:
  ApplicationObject() : AutomationObject("Application") {}
  HRESULT STDMETHODCALLTYPE get_VersionMajor(LONG* version) override {
    return Answer(version, TheHost().version);
  }
  HRESULT STDMETHODCALLTYPE get_Ready(VARIANT_BOOL* ready) override {
    if (!ready) return E_POINTER;  // checked first: a read nobody receives uses up no not-ready answer
    Host& host = TheHost();
    // readyReads counts every read that had somewhere to answer. With notReadyReads = 2, reads 0
    // and 1 answer VARIANT_FALSE and read 2 and later answer VARIANT_TRUE.
    return Answer(ready, host.readyReads++ < host.notReadyReads ? VARIANT_FALSE : VARIANT_TRUE);
  }
  HRESULT STDMETHODCALLTYPE get_AppWindow(IDispatch** window) override {
    return Out(new WindowObject(TheHost().mainWindow), window);
  }
  HRESULT STDMETHODCALLTYPE get_ActiveWindow(IDispatch** window) override {
    // With no open document this succeeds and hands back null, not an error.
    return Out(document() ? new WindowObject(TheHost().documentWindow) : nullptr, window);
  }
  HRESULT STDMETHODCALLTYPE get_ActiveDocument(IDispatch** out) override {
    auto doc = document();
    return Out(doc ? NewDocumentObject(doc) : nullptr, out);
  }
  HRESULT STDMETHODCALLTYPE get_ActiveLayer(IDispatch** out) override {
    auto doc = document();
    // activeLayer is held weakly: a layer that no longer exists locks to null, and the answer is
    // then null rather than a failure.
    auto layer = doc ? doc->activeLayer.lock() : nullptr;
    return Out(layer ? NewLayerObject(doc, layer) : nullptr, out);
  }
  HRESULT STDMETHODCALLTYPE get_ActiveSelection(IDispatch** out) override {
    auto doc = document();
    // Unlike ActiveDocument and ActiveLayer, a missing document is a host error here, not a null
    // answer.
    if (!doc) return HostFailure(L"There is no active document.");
    return Out(NewSelectionObject(doc), out);
  }
  HRESULT STDMETHODCALLTYPE get_CommandBars(IDispatch** out) override { return Out(NewCommandBarsObject(), out); }
  HRESULT STDMETHODCALLTYPE get_FrameWork(IDispatch** out) override { return Out(NewFrameWorkObject(), out); }
  HRESULT STDMETHODCALLTYPE get_Palettes(IDispatch** out) override { return Out(new PalettesObject(), out); }

  HRESULT STDMETHODCALLTYPE AddPluginCommand(BSTR id, BSTR caption, BSTR tooltip, VARIANT_BOOL* added) override {
    Host& host = TheHost();
    PluginCommand command{Narrow(id), Narrow(caption), Narrow(tooltip)};
    host.commandLog.push_back("add " + command.id);
    // Adding an id that is already registered overwrites that entry where it stands, so the list
    // holds no duplicates. commandLog still records every add.
    bool replaced = false;
    for (auto& c : host.commands)
      if (c.id == command.id) { c = command; replaced = true; }
    if (!replaced) host.commands.push_back(command);
    if (added) *added = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemovePluginCommand(BSTR id, VARIANT_BOOL* removed) override {
    Host& host = TheHost();
    const std::string name = Narrow(id);
    host.commandLog.push_back("remove " + name);
    bool found = false;
    // The loop breaks right after erase, because erase invalidates the iterator it advances. Only
    // the first entry with the id is removed.
    for (auto it = host.commands.begin(); it != host.commands.end(); ++it)
      if (it->id == name) { host.commands.erase(it); found = true; break; }
    if (removed) *removed = found ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AdviseEvents(IDispatch* sink, LONG* cookie) override {
    if (!sink) return HostFailure(L"AdviseEvents needs a sink.", E_INVALIDARG);
    if (!cookie) return E_POINTER;  // checked first: a caller that cannot keep the cookie subscribes nothing
    Host& host = TheHost();
    // The host keeps its own reference until UnadviseEvents releases it. Cookies come from
    // nextCookie in the order subscriptions are made: the current value is answered, then
    // incremented.
    sink->AddRef();
    host.sinks.push_back({host.nextCookie, sink});
    host.advised.push_back(host.nextCookie);
    return Answer(cookie, host.nextCookie++);
  }
  HRESULT STDMETHODCALLTYPE UnadviseEvents(LONG cookie) override {
    Host& host = TheHost();
    host.unadvised.push_back(cookie);
    for (auto it = host.sinks.begin(); it != host.sinks.end(); ++it)
      if (it->cookie == cookie) {
        // The pointer is copied out before erase, because erasing destroys the entry that holds
        // it.
        IDispatch* sink = it->sink;
        host.sinks.erase(it);
        sink->Release();
        break;
      }
    // An unknown cookie (0 after a cancelled start) unsubscribes nothing, without complaint.
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateDocumentFromTemplate(BSTR file, VARIANT_BOOL includeGraphics, IDispatch** out) override {
    const std::string path = Narrow(file);
    std::string problem;
    // Any value other than VARIANT_FALSE asks for the template's graphics.
    auto doc = LoadTemplate(path, includeGraphics != VARIANT_FALSE, problem);
    if (!doc) return HostFailure(L"Cannot create a document from the template \"" + Wide(path) + L"\": " + Wide(problem));
    // The path is recorded only when the template loaded.
    TheHost().templates.push_back(path);
    return Out(NewDocumentObject(doc), out);
  }

private:
  // Every getter goes through this method, so a document whose closed flag is set is treated the
  // same as none.
  static std::shared_ptr<Document> document() {
    auto doc = TheHost().activeDocument;
    return doc && !doc->closed ? doc : nullptr;
  }
};

}  // namespace

IDispatch* NewApplication() { return new ApplicationObject(); }

}  // namespace orvan::corelsim
