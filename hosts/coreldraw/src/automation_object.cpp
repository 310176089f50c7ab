// The type library this program carries as a resource, injected failures, and host errors.
#include "automation_object.h"

#include <map>

#include "model.h"

namespace orvan::corelsim {

// Helpers shared by every simulated object. Type information comes from the type library embedded
// in the running executable and is cached per interface. RecordCall appends each dispatched member
// to callOrder and counts its calls, answering a Fault's code when member and call number match;
// Invoke turns that code into DISP_E_EXCEPTION. RefuseMember logs members the type library lacks.
// HostFailure records a message and also publishes it through SetErrorInfo. Wide and Narrow
// convert between UTF-8 and UTF-16.
ITypeInfo* TypeInfoOf(REFIID iid) {
  // The lambda runs only once. Without the library no object can dispatch, so a load failure shows
  // a message and ends the process with exit code 3.
  static ITypeLib* library = [] {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    ITypeLib* lib = nullptr;
    if (FAILED(LoadTypeLibEx(self, REGKIND_NONE, &lib))) {
      MessageBoxW(nullptr, L"The simulated CorelDRAW cannot load its type library.", L"CorelDRAW", MB_OK);
      ExitProcess(3);
    }
    return lib;
  }();
  // GUID has no operator<, so the map orders keys by comparing their raw bytes.
  static std::map<GUID, ITypeInfo*, bool (*)(const GUID&, const GUID&)> infos(
      [](const GUID& a, const GUID& b) { return memcmp(&a, &b, sizeof a) < 0; });
  auto& info = infos[iid];
  // operator[] inserts a null entry first. A lookup that fails leaves the entry null, so it is
  // tried again on the next call.
  if (!info) library->GetTypeInfoOfGuid(iid, &info);
  return info;
}

HRESULT AnswerText(BSTR* out, const std::string& text) {
  if (!out) return E_POINTER;
  *out = SysAllocString(Wide(text).c_str());
  return S_OK;
}

// A caller that gives no out pointer cannot take ownership of the new object, so it is released
// here to avoid a leak. A null object with a valid out pointer answers S_OK with null.
HRESULT Out(IDispatch* object, IDispatch** out) {
  if (!out) {
    if (object) object->Release();
    return E_POINTER;
  }
  *out = object;
  return S_OK;
}

std::wstring MemberName(ITypeInfo* info, DISPID id) {
  BSTR name = nullptr;
  UINT count = 0;
  // A DISPID without a name in the library is shown as, for example, "#7", so the call log and
  // refusal log still get a key.
  if (FAILED(info->GetNames(id, &name, 1, &count)) || count == 0) return L"#" + std::to_wstring(id);
  std::wstring text(name, SysStringLen(name));
  SysFreeString(name);
  return text;
}

namespace {

// A property put as "Object.Member=value", so that the order shows what was set, not only that.
std::string PutValue(const DISPPARAMS* params) {
  // For a property put the new value is rgvarg[0]. VARIANT_ALPHABOOL renders booleans as words
  // rather than -1 or 0, and a value that cannot become text is logged as "=?".
  if (!params || params->cArgs == 0) return "";
  VARIANT text;
  VariantInit(&text);
  std::string value = "?";
  if (SUCCEEDED(VariantChangeType(&text, &params->rgvarg[0], VARIANT_ALPHABOOL, VT_BSTR))) value = Narrow(text.bstrVal);
  VariantClear(&text);
  return "=" + value;
}

}  // namespace

HRESULT RecordCall(const char* object, ITypeInfo* info, DISPID id, WORD flags, const DISPPARAMS* params,
                   std::wstring& description) {
  const std::string key = std::string(object) + "." + Narrow(MemberName(info, id));
  Host& host = TheHost();
  host.callOrder.push_back(flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF) ? key + PutValue(params) : key);
  // Counts start at 1 for each Object.Member key. A Fault with call 2 fires on the second call
  // only; earlier and later calls pass.
  const int call = ++host.calls[key];
  // If several faults match, the first in the list decides the code.
  for (const Fault& fault : host.faults)
    if (fault.member == key && fault.call == call) {
      description = L"Injected failure of " + Wide(key) + L" (call " + std::to_wstring(call) + L")";
      host.hostErrors.push_back(Narrow(description));
      return fault.code;
    }
  return S_OK;
}

HRESULT RefuseMember(const char* object, const std::wstring& member, HRESULT code) {
  const std::string key = std::string(object) + "." + Narrow(member);
  Host& host = TheHost();
  host.refusedMembers.push_back(key);
  host.callOrder.push_back("refused " + key);
  return code;
}

HRESULT HostFailure(const std::wstring& description, HRESULT code) {
  TheHost().hostErrors.push_back(Narrow(description));
  ICreateErrorInfo* create = nullptr;
  // If the error object cannot be created, the error is still recorded in hostErrors and code is
  // still returned.
  if (SUCCEEDED(CreateErrorInfo(&create))) {
    create->SetDescription(const_cast<LPOLESTR>(description.c_str()));
    create->SetSource(const_cast<LPOLESTR>(L"CorelDRAW"));
    IErrorInfo* error = nullptr;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&error)))) {
      SetErrorInfo(0, error);
      error->Release();
    }
    create->Release();
  }
  return code;
}

std::wstring Wide(const std::string& text) {
  // An empty string is handled up front because a zero-length conversion call fails. Otherwise the
  // first call measures the result and the second fills the buffer.
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring out(size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n);
  return out;
}

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// A null BSTR is treated as an empty string.
std::string Narrow(BSTR text) { return text ? Narrow(std::wstring(text, SysStringLen(text))) : std::string(); }

}  // namespace orvan::corelsim
