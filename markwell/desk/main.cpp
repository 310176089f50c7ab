// MarkwellDesk.exe's entry: the command line (as Explorer's entries give it), the handover of a burst of starts
// to one window, the window and its message loop.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <cstdlib>
#include <filesystem>

#include "desk_command.h"
#include "desk_window.h"
#include "error_box.h"
#include "platform.h"
#include "start_handover.h"
#include "utf8_path.h"

namespace mw = orvan::markwell;
namespace desk = orvan::markwell::desk;

namespace {

// The folder dialog is a COM object of the shell.
struct ComApartment {
  HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  ~ComApartment() {
    if (SUCCEEDED(result)) CoUninitialize();
  }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
  orvan::ui::SetApplicationTitle("Markwell Desk");
  try {
    const desk::DeskCommand command = desk::ParseDeskCommand(mw::platform::Arguments(__argc, __argv));
    desk::DeskStart start{.action = command.action, .problem = command.problem};
    // Names relative to the folder the program was started in mean nothing to a window started elsewhere.
    for (const auto& path : command.paths) start.files.push_back(std::filesystem::absolute(mw::Utf8Path(path)));

    desk::StartLock lock;
    if (!start.files.empty()) {
      if (desk::HandOver(desk::DeskWindow::kClassNameW, desk::Handover{start.action, start.files})) return 0;
      start.collect = true;
    }
    ComApartment com;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    desk::DeskWindow window(std::move(start));
    window.Create();
    window.Show(showCommand);
    lock.Release();  // the window can be found now
    return desk::RunMessageLoop(window.Handle());
  } catch (...) {
    orvan::ui::ShowErrorBox(nullptr, orvan::ui::CurrentErrorText());
  }
  return 1;
}
