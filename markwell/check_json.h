// The check's findings for scripts: one JSON document for a run, file by file and page by page.
#pragma once

#include <string>
#include <vector>

#include "check_file.h"

namespace orvan::markwell {

std::string CheckJson(const std::vector<CheckOutcome>& outcomes, const CheckSettings& settings);

}  // namespace orvan::markwell
