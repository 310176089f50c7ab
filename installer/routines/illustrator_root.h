// An installed Illustrator's root folder, found from its registered program, and the test for a twin
// edition's folder. Shared by the plug-in and the palette installation.
#pragma once
#include <string>

namespace orvan::installer {

struct IllustratorRoot {
  std::string folder;         // three levels above the folder of the registered program
  unsigned long programType;  // GetBinaryTypeA's answer for that program
};

// False when no program is registered under the key name (version and suffix), the file is no program, or
// a folder on the way up cannot be entered; the process's current folder is left at the root.
bool FindIllustratorRoot(const std::string& versionKey, IllustratorRoot& root);

// Whether a twin folder (as the twin rules form it; "" for none) is present: it can be made the current folder.
bool TwinPresent(const std::string& twin);

}  // namespace orvan::installer
