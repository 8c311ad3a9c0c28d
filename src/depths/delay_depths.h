// From delay times to depths: under each geophone, the thickness of each layer from its
// refractor's delay once the layers above are stripped off with their own depths there.
#pragma once

#include <optional>
#include <vector>

#include "depths/refractor_delays.h"

namespace quentaro {

struct RefractorDepths {
    std::vector<std::optional<double>> depth;  // below the geophone, per geophone
    std::vector<double> depthError;
};

// `refractors` in order from the top, each the top of the layer after the one before; the
// first has the top layer's velocity `topVelocity` above it. A geophone without the delay of
// a refractor, or of one above it, gets no depth there. Throws DepthsRefused where a
// refractor's velocity is not above a velocity over it, which gives no real depth.
std::vector<RefractorDepths> depthsOf(const std::vector<RefractorDelays>& refractors,
                                      double topVelocity);

}  // namespace quentaro
