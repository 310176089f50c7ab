// Prints where a Windows shortcut (.lnk) leads, read by the shell's own IShellLink: the target on the first
// line, the working folder on the second and the arguments on the third. The package checks and the demo start
// the programs from there.
//   shortcut_target FILE.lnk
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>

namespace {

// Owns one COM interface pointer.
template <class T>
class Com {
public:
  Com() = default;
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  ~Com() { if (p_) p_->Release(); }
  T* operator->() const { return p_; }
  void** put() { return reinterpret_cast<void**>(&p_); }
  explicit operator bool() const { return p_ != nullptr; }
private:
  T* p_ = nullptr;
};

// COM for this thread, released on every way out.
struct ComApartment {
  HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ~ComApartment() { if (SUCCEEDED(result)) CoUninitialize(); }
};

std::string Utf8(const wchar_t* text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? size - 1 : 0, '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

int Fail(const char* what, HRESULT hr) {
  std::fprintf(stderr, "shortcut_target: %s failed (0x%08lx)\n", what, static_cast<unsigned long>(hr));
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: shortcut_target FILE.lnk\n");
    return 2;
  }
  ComApartment com;
  if (FAILED(com.result)) return Fail("CoInitializeEx", com.result);
  Com<IShellLinkW> link;
  HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put());
  if (FAILED(hr)) return Fail("creating the shell link object", hr);
  Com<IPersistFile> file;
  hr = link->QueryInterface(IID_IPersistFile, file.put());
  if (FAILED(hr)) return Fail("IPersistFile", hr);
  hr = file->Load(argv[1], STGM_READ);
  if (FAILED(hr)) return Fail("loading the shortcut", hr);
  wchar_t target[MAX_PATH] = L"";
  hr = link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
  if (hr != S_OK) return Fail("reading the target", hr);
  wchar_t folder[MAX_PATH] = L"";
  link->GetWorkingDirectory(folder, MAX_PATH);
  wchar_t arguments[1024] = L"";
  link->GetArguments(arguments, 1024);
  std::printf("%s\n%s\n%s\n", Utf8(target).c_str(), Utf8(folder).c_str(), Utf8(arguments).c_str());
  return 0;
}
