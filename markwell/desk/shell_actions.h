// The shell's part in Markwell's window: the open dialog for PDF files, the folder chooser, the files of an
// Explorer drop, and opening a marked file or its folder with the program Windows has for it.
#pragma once
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "error.h"

namespace orvan::markwell::desk {

// The files chosen in the system's open dialog (several at once; PDF files shown first), empty when the
// person cancels; startFolder (UTF-8) is where it opens. A failing dialog throws its reason.
std::vector<std::filesystem::path> ChoosePdfFiles(HWND owner, const std::string& startFolder);

// A folder chosen in the system's folder dialog; nothing when the person cancels.
std::optional<std::filesystem::path> ChooseFolder(HWND owner, const std::string& startFolder);

// The files and folders of a drop, in the order Explorer gives them; the drop's memory is released.
std::vector<std::filesystem::path> DroppedFiles(HDROP drop);

// Opens a file as a double-click in Explorer does; the reason when Windows could not.
Status OpenWithShell(HWND owner, const std::filesystem::path& file);

// Shows a folder in Explorer, with a file of it selected when one is given.
Status ShowInExplorer(HWND owner, const std::filesystem::path& folder, const std::optional<std::filesystem::path>& file);

}  // namespace orvan::markwell::desk
