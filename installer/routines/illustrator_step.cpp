// The status and error lines of one Illustrator installation around its copy step.
#include "illustrator_step.h"

#include "illustrator_root.h"
#include "platform/program_type.h"

namespace orvan::installer {

void InstallIntoIllustrator(const std::string& name, ReportMemo& report, const InstallStep& step64,
                            const InstallStep& step32) {
  IllustratorRoot root;
  InstallFailure failure;
  // "acces" is the report's own spelling; users and support scripts search for these lines.
  if (!FindIllustratorRoot(name, root)) failure = "Could not find/acces root";
  else if (root.programType == programs::kWindows64) failure = step64(root.folder);
  else if (root.programType == programs::kWindows32) failure = step32(root.folder);
  report.Append("\tAdobe Illustrator " + name + (failure ? " -> FAILED" : " -> OK"));
  if (failure) report.Append("\tERROR: " + *failure);
}

}  // namespace orvan::installer
