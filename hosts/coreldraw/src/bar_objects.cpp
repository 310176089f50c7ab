// Command bars, their controls and the UI framework that reaches the same bars.
#include "automation_object.h"
#include "host_files.h"
#include "objects.h"

namespace orvan::corelsim {

namespace {

// Simulates command bars, their controls and the FrameWork object. Each CommandBar record is
// shared by shared_ptr between the host's bar list and every object handed out for it, so all
// views see the same changes. Deleting a bar removes it from the list and sets deleted, after
// which objects still holding it refuse changes. Controls and bars are numbered from 1.
// FrameWork.CommandBars and Application.CommandBars both reach the same TheHost().bars list.
std::vector<std::shared_ptr<CommandBar>>& Bars() { return TheHost().bars; }

class ControlObject final : public AutomationObject<IControl> {
public:
  // The control is kept as its bar plus its id, not a pointer, because inserting into the bar's
  // vector can move elements. Each use looks the control up again.
  ControlObject(std::shared_ptr<CommandBar> bar, std::string id)
      : AutomationObject("Control"), bar_(std::move(bar)), id_(std::move(id)) {}
  HRESULT STDMETHODCALLTYPE SetIcon2(BSTR file) override { return setIcon(file, "SetIcon2"); }
  HRESULT STDMETHODCALLTYPE SetCustomIcon(BSTR file) override { return setIcon(file, "SetCustomIcon"); }

private:
  // how records which of the two icon methods set the icon, so the plug-in's choice can be
  // checked.
  HRESULT setIcon(BSTR file, const char* how) {
    Control* control = find();
    if (!control) return HostFailure(L"The control has been removed.");
    const std::string path = Narrow(file);
    std::string problem;
    if (!CheckIconFile(path, problem)) return HostFailure(L"Cannot use the icon \"" + Wide(path) + L"\": " + Wide(problem));
    control->icon = path;
    control->iconCall = how;
    return S_OK;
  }
  // Answers null once the bar is deleted or the id is gone. If several controls share an id, the
  // first one found wins.
  Control* find() {
    if (bar_->deleted) return nullptr;
    for (auto& c : bar_->controls)
      if (c.id == id_) return &c;
    return nullptr;
  }
  std::shared_ptr<CommandBar> bar_;
  std::string id_;
};

class ControlsObject final : public AutomationObject<IControls> {
public:
  explicit ControlsObject(std::shared_ptr<CommandBar> bar) : AutomationObject("Controls"), bar_(std::move(bar)) {}
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    return Answer(count, bar_->controls.size());
  }
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IDispatch** control) override {
    // The index counts from 1: with three controls, 1 to 3 are valid and 0 or 4 fail with
    // DISP_E_BADINDEX.
    if (index < 1 || size_t(index) > bar_->controls.size())
      return HostFailure(L"The bar has no control at index " + std::to_wstring(index) + L".", DISP_E_BADINDEX);
    return Out(new ControlObject(bar_, bar_->controls[size_t(index - 1)].id), control);
  }
  HRESULT STDMETHODCALLTYPE AddCustomButton(BSTR category, BSTR id, LONG index, VARIANT_BOOL, IDispatch** control) override {
    if (bar_->deleted) return HostFailure(L"The command bar has been deleted.");
    // Valid indexes run from 0 to size + 1. With two controls, 1 inserts before the first, and 3
    // (like 0) appends after the last.
    if (index < 0 || size_t(index) > bar_->controls.size() + 1)
      return HostFailure(L"A button cannot be placed at index " + std::to_wstring(index) + L".", DISP_E_BADINDEX);
    // The last two fields start empty and are filled later by setIcon.
    Control c{Narrow(id), Narrow(category), "", ""};
    // Index 0 appends after the existing buttons.
    if (index == 0)
      bar_->controls.push_back(c);
    else
      bar_->controls.insert(bar_->controls.begin() + (index - 1), c);
    return Out(new ControlObject(bar_, c.id), control);
  }

private:
  std::shared_ptr<CommandBar> bar_;
};

class CommandBarObject final : public AutomationObject<ICommandBar> {
public:
  explicit CommandBarObject(std::shared_ptr<CommandBar> bar) : AutomationObject("CommandBar"), bar_(std::move(bar)) {}
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
    return AnswerText(name, bar_->name);
  }
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) override {
    if (bar_->deleted) return HostFailure(L"The command bar has been deleted.");
    bar_->visible = visible != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Controls(IDispatch** controls) override { return Out(new ControlsObject(bar_), controls); }
  // Bars are matched by pointer identity. Deleting the same bar a second time finds nothing and
  // fails.
  HRESULT STDMETHODCALLTYPE Delete() override {
    auto& bars = Bars();
    for (auto it = bars.begin(); it != bars.end(); ++it)
      if (*it == bar_) {
        bars.erase(it);
        bar_->deleted = true;
        return S_OK;
      }
    return HostFailure(L"The command bar has already been deleted.");
  }

private:
  std::shared_ptr<CommandBar> bar_;
};

class CommandBarsObject final : public AutomationObject<ICommandBars> {
public:
  CommandBarsObject() : AutomationObject("CommandBars") {}
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    return Answer(count, Bars().size());
  }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IDispatch** bar) override {
    VARIANT* v = &index;
    // A by-reference variant is unwrapped first, so callers passing a reference to a name or a
    // number are also served.
    if (v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
    if (v->vt == VT_BSTR || v->vt == (VT_BYREF | VT_BSTR)) {
      const std::string name = Narrow(v->vt == VT_BSTR ? v->bstrVal : *v->pbstrVal);
      // A bar is found by its exact name; names differing in letter case are different bars.
      for (const auto& b : Bars())
        if (b->name == name) return Out(new CommandBarObject(b), bar);
      return HostFailure(L"There is no command bar named \"" + Wide(name) + L"\".", DISP_E_BADINDEX);
    }
    VARIANT number;
    VariantInit(&number);
    // Anything convertible to a 32-bit integer is accepted; for example, a double 2.0 selects bar
    // 2.
    if (FAILED(VariantChangeType(&number, v, 0, VT_I4)))
      return HostFailure(L"A command bar is found by its number or its name.", DISP_E_TYPEMISMATCH);
    if (number.lVal < 1 || size_t(number.lVal) > Bars().size())
      return HostFailure(L"There is no command bar " + std::to_wstring(number.lVal) + L".", DISP_E_BADINDEX);
    return Out(new CommandBarObject(Bars()[size_t(number.lVal - 1)]), bar);
  }
  // Duplicate names are not checked. A later lookup by name finds the first bar added with that
  // name.
  HRESULT STDMETHODCALLTYPE Add(BSTR name, LONG position, VARIANT_BOOL temporary, IDispatch** bar) override {
    auto b = std::make_shared<CommandBar>();
    b->name = Narrow(name);
    b->position = position;
    b->temporary = temporary != VARIANT_FALSE;
    Bars().push_back(b);
    return Out(new CommandBarObject(b), bar);
  }
};

class FrameWorkObject final : public AutomationObject<IFrameWork> {
public:
  FrameWorkObject() : AutomationObject("FrameWork") {}
  HRESULT STDMETHODCALLTYPE get_CommandBars(IDispatch** bars) override { return Out(new CommandBarsObject(), bars); }
};

}  // namespace

IDispatch* NewCommandBarsObject() { return new CommandBarsObject(); }
IDispatch* NewFrameWorkObject() { return new FrameWorkObject(); }

}  // namespace orvan::corelsim
