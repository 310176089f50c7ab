// The standard-dispatch base of every simulated host object: IUnknown, IDispatch through the
// embedded type library (DispGetIDsOfNames, DispInvoke), injected failures, host errors, and the
// helpers through which every object hands out its answers.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "corel_model.h"

namespace orvan::corelsim {

// The type library embedded in this program; loaded once.
ITypeInfo* TypeInfoOf(REFIID iid);

// Records this call of Object.Member in the call order and counts it; answers the injected failure
// for this call, S_OK when none.
HRESULT RecordCall(const char* object, ITypeInfo* info, DISPID id, WORD flags, const DISPPARAMS* params,
                   std::wstring& description);

// Records a member the host does not offer (or not with the access asked for) and answers code.
HRESULT RefuseMember(const char* object, const std::wstring& member, HRESULT code);

// Raises a host error from inside a method: the description travels to the caller's EXCEPINFO.
HRESULT HostFailure(const std::wstring& description, HRESULT code = E_FAIL);

// The answers of [out, retval] members: E_POINTER when the caller gave nowhere to put them.
template <class T, class V>
HRESULT Answer(T* out, V value) {
  if (!out) return E_POINTER;
  *out = T(value);
  return S_OK;
}
HRESULT AnswerText(BSTR* out, const std::string& text);  // a new BSTR the caller frees
// Hands out a new object, or nothing (null); the object is released when there is nowhere to put it.
HRESULT Out(IDispatch* object, IDispatch** out);

std::wstring MemberName(ITypeInfo* info, DISPID id);
std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& text);
std::string Narrow(BSTR text);

template <class I>
class AutomationObject : public I {
public:
  explicit AutomationObject(const char* objectName) : name_(objectName) {}
  virtual ~AutomationObject() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, __uuidof(I))) {
      *out = static_cast<I*>(this);
      this->AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG n = --refs_;
    if (n == 0) delete this;
    return ULONG(n);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    if (index != 0) return DISP_E_BADINDEX;
    *info = TypeInfoOf(__uuidof(I));
    (*info)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    const HRESULT hr = DispGetIDsOfNames(TypeInfoOf(__uuidof(I)), names, count, ids);
    if (hr == DISP_E_UNKNOWNNAME && names && count > 0 && names[0]) return RefuseMember(name_, names[0], hr);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT* argError) override {
    ITypeInfo* info = TypeInfoOf(__uuidof(I));
    std::wstring description;
    if (HRESULT injected = RecordCall(name_, info, id, flags, params, description); injected != S_OK) {
      if (exception) {
        *exception = EXCEPINFO{};
        exception->scode = injected;
        exception->bstrSource = SysAllocString(L"CorelDRAW");
        exception->bstrDescription = SysAllocString(description.c_str());
      }
      return DISP_E_EXCEPTION;
    }
    const HRESULT hr = DispInvoke(static_cast<I*>(this), info, id, flags, params, result, exception, argError);
    // A member offered only for setting (or only for reading) is not there for the other access.
    if (hr == DISP_E_MEMBERNOTFOUND) return RefuseMember(name_, MemberName(info, id), hr);
    return hr;
  }

private:
  LONG refs_ = 1;
  const char* name_;
};

}  // namespace orvan::corelsim
