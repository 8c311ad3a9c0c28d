// The picks behind a depth section as a report: every pick on a refractor with the time the
// delays give it and the residual, so that a user sees why two shots disagree.
#pragma once

#include <string>

#include "depths/depth_section.h"
#include "report/report_format.h"

namespace quentaro {

std::string depthResidualsText(const DepthSection& section, ReportFormat format);

}  // namespace quentaro
