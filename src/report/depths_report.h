// The depths under every geophone as a report: aligned text for people, one CSV table, or
// JSON with the refractors and the geophones.
#pragma once

#include <string>

#include "depths/depth_section.h"
#include "report/report_format.h"

namespace quentaro {

std::string depthsReportText(const DepthSection& section, ReportFormat format);

}  // namespace quentaro
