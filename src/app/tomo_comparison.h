// What the tomogram's picture is compared with: the interfaces of a layer model (--compare)
// and the delay-time depths of the refractors (--compare-depths), as lines of x and elevation.
#pragma once

#include <optional>
#include <ostream>

#include "app/tomo_line.h"
#include "app/tomo_options.h"
#include "exchange/model_file.h"
#include "figures/tomogram_figure.h"

namespace quentaro {

// Adds the lines the request asks for: the interfaces of `compared` (the model file of
// --compare, read before the run), the depths; the depths' notes go to `notes`. Depths that
// cannot be had are a warning there, not a failure of the run.
void addComparisons(TomogramPicture& picture, const TomoRequest& request, const TomoLine& line,
                    const std::optional<ModelFile>& compared, std::ostream& notes);

}  // namespace quentaro
