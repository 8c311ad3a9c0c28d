// What the tomogram's picture is compared with: the interfaces of a layer model (--compare)
// and the delay-time depths of the refractors (--compare-depths), as lines of x and elevation.
#pragma once

#include <ostream>

#include "app/tomo_line.h"
#include "app/tomo_options.h"
#include "figures/tomogram_figure.h"

namespace quentaro {

// Adds the lines the request asks for; the depths' notes go to `notes`. A line of depths that
// cannot be had is a warning there, not a failure of the run.
void addComparisons(TomogramPicture& picture, const TomoRequest& request, const TomoLine& line,
                    std::ostream& notes);

}  // namespace quentaro
