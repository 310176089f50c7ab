// One installation into an Illustrator version with its report lines, the frame that the plug-in and the
// palette installation fill with their own copy steps.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "report_memo.h"

namespace orvan::installer {

// What one installation step answers: nothing on success, the error line's message on failure.
using InstallFailure = std::optional<std::string>;

// Finds the root of the Illustrator version named name (version and suffix), runs the step for the
// program's type on it (another type of program gets nothing and counts as done), and appends the status
// line and, after a FAILED one, its error line.
using InstallStep = std::function<InstallFailure(const std::string& root)>;
void InstallIntoIllustrator(const std::string& name, ReportMemo& report, const InstallStep& step64,
                            const InstallStep& step32);

}  // namespace orvan::installer
