// A page's cut plan as a picture a person can look at instead of reading coordinates: the page and artwork
// boxes, where the frame's marks belong with the clean paper around them, the frame found, the cut lines in
// their spot colours, and every finding circled and numbered, with its text listed below the page.
#pragma once

#include <string>
#include <vector>

#include "findings.h"
#include "page_check.h"

namespace orvan::markwell {

std::string CutPlanSvg(const PagePlan& plan, const std::vector<Finding>& findings, const std::string& title,
                       double clearanceMm);

}  // namespace orvan::markwell
