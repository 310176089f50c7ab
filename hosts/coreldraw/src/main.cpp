// The simulated CorelDRAW: loads a .cpg plug-in, drives it as CorelDRAW does, answers its dialogs
// through the scripted user, and writes what happened as JSON (and the page as SVG or PDF).
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "artwork_json.h"
#include "automation_object.h"
#include "document_output.h"
#include "dump_json.h"
#include "options.h"
#include "scripted_user.h"
#include "session.h"

using namespace orvan::corelsim;

namespace {

std::vector<std::string> Arguments() {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  // Starts at 1 to skip the program path. Reading the wide command line keeps arguments that the
  // ANSI code page cannot hold.
  for (int i = 1; i < count; ++i) args.push_back(Narrow(std::wstring(argv[i])));
  LocalFree(argv);
  return args;
}

HWND MakeMainWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"OrvanSimulatedCorelDRAW";
  // The class uses DefWindowProcW, so the window only exists to own dialogs and to answer as the
  // main window; it handles no messages of its own.
  RegisterClassW(&wc);
  HWND window = CreateWindowW(wc.lpszClassName, L"CorelDRAW (simulated)", WS_OVERLAPPEDWINDOW, 40, 40, 640, 480,
                              nullptr, nullptr, wc.hInstance, nullptr);
  // Shown without activation so that the simulated host does not take the focus.
  ShowWindow(window, SW_SHOWNOACTIVATE);
  return window;
}

// The document's window inside the main window: what ActiveWindow answers, so that a dialog
// owned by it can be told from one owned by the main window.
HWND MakeDocumentWindow(HWND mainWindow) {
  return CreateWindowW(L"STATIC", L"Document", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, mainWindow, nullptr,
                       GetModuleHandleW(nullptr), nullptr);
}

std::vector<orvan::scripted::Rule> Script(const Options& o) {
  std::vector<orvan::scripted::Rule> rules;
  for (const auto& a : o.answers) rules.push_back(orvan::scripted::ParseRule(a));
  // The publish-dialog rule is put ahead of every rule parsed from the answers, either saving to
  // the given file or cancelling when saveAs is "cancel" or empty.
  if (!o.saveAs.empty()) {
    orvan::scripted::Rule save;
    save.caption = "Publish to PDF";
    if (o.saveAs == "cancel") {
      save.button = "Cancel";
    } else {
      save.button = "Save";
      save.fileName = o.saveAs;
    }
    rules.insert(rules.begin(), save);
  } else {
    orvan::scripted::Rule cancel;  // nobody asked for a file: the user walks away
    cancel.caption = "Publish to PDF";
    cancel.button = "Cancel";
    rules.insert(rules.begin(), cancel);
  }
  return rules;
}

void WriteText(const std::string& path, const std::string& text) {
  // Opened in binary mode so that "\n" is not turned into CRLF, and truncated so that an older
  // dump leaves no trailing bytes.
  std::ofstream out(std::filesystem::path(Wide(path)), std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << text;
}

int Run() {
  const Options options = ParseOptions(Arguments());
  Host& host = TheHost();
  // Host settings come from the options before state and artwork are loaded and before any session
  // runs, so the plug-in sees them from its first call.
  host.version = options.version;
  host.notReadyReads = options.notReady;
  host.faults = options.faults;
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  host.executable = Narrow(std::wstring(self));
  host.mainWindow = MakeMainWindow();
  host.documentWindow = MakeDocumentWindow(host.mainWindow);
  LoadState(options.state);
  if (!options.doc.empty()) LoadArtwork(options.doc);

  nlohmann::json dump;
  {
    orvan::scripted::Options userOptions;
    userOptions.timeout = std::chrono::milliseconds(options.dialogTimeoutMs);
    orvan::scripted::ScriptedUser user(Script(options), userOptions);
    dump["session"] = RunSession(options);
    dump["dialogs"] = DumpDialogs(user.All());
  }
  if (!options.state.empty()) SaveState(options.state);
  std::string error;
  // SVG and PDF output is written only when a document is active; a failed write throws and ends
  // the run with code 2.
  if (host.activeDocument) {
    Document& doc = *host.activeDocument;
    if (!options.svg.empty() && !WriteSvg(doc, doc.page(), options.svg, error))
      throw std::runtime_error(options.svg + ": " + error);
    if (!options.pdf.empty() && !WritePdf(doc, doc.page(), options.pdf, error))
      throw std::runtime_error(options.pdf + ": " + error);
  }
  nlohmann::json hostDump = DumpHost();
  // Host keys are copied into the dump next to "session" and "dialogs", so a key of the same name
  // would be replaced by the host's value.
  for (auto it = hostDump.begin(); it != hostDump.end(); ++it) dump[it.key()] = it.value();
  if (!options.dump.empty()) WriteText(options.dump, dump.dump(2) + "\n");
  DestroyWindow(host.mainWindow);
  return 0;
}

}  // namespace

int main() {
  // OLE is started before Run and shut down on both the normal path and the exception path.
  OleInitialize(nullptr);
  int code = 0;
  try {
    code = Run();
  } catch (const std::exception& e) {
    // Any exception escaping Run is reported on stderr and turned into exit code 2.
    std::fprintf(stderr, "CorelDRW: %s\n", e.what());
    code = 2;
  }
  OleUninitialize();
  return code;
}
