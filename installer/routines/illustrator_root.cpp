// Finding Illustrator's root: the registered program, its folder, three levels up.
#include "illustrator_root.h"

#include "host_detection.h"
#include "platform/files.h"
#include "platform/program_type.h"

namespace orvan::installer {

bool FindIllustratorRoot(const std::string& versionKey, IllustratorRoot& root) {
  std::string exe = GetIllustratorExePath(versionKey);
  unsigned long type = 0;
  if (!programs::programType(exe, type)) return false;
  size_t cut = exe.find_last_of('\\');
  if (cut == std::string::npos || !files::setCurrentDir(exe.substr(0, cut))) return false;
  for (int level = 0; level < 3; ++level)
    if (!files::setCurrentDir("..")) return false;
  root = {files::currentDir(), type};
  return true;
}

bool TwinPresent(const std::string& twin) { return files::setCurrentDir(twin); }

}  // namespace orvan::installer
