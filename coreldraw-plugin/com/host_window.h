// Window handles that CorelDRAW reports for its main window and its active window: the one place
// where automation answers become Win32 owners for the plug-in's boxes and dialogs.
#pragma once
#include <windows.h>

#include "com/dispatch.h"

namespace orvan::corel {

HWND HostMainWindow(const Dispatch& application);    // AppWindow.Handle
HWND HostActiveWindow(const Dispatch& application);  // ActiveWindow.Handle
// Null when there is no application or the host cannot say; for reports that must not fail.
HWND HostMainWindowOrNone(IDispatch* application) noexcept;

}  // namespace orvan::corel
