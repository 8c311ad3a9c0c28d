// From delay times to depths: under each geophone, the thickness of each layer from its
// refractor's delay once the layers above are stripped off with their own depths there. A
// depth that is not physically possible is no depth: it is "not determined", with its reason.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "depths/refractor_delays.h"

namespace quentaro {

struct RefractorDepths {
    std::vector<std::optional<double>> depth;  // below the geophone, per geophone
    std::vector<double> depthError;            // NaN where nothing measures it
    // Per geophone: why it has no depth, or what its depth rests on; empty where all is plain.
    std::vector<std::string> reason;
    // Why the refractor has no depth anywhere.
    std::optional<std::string> undetermined;
};

// `refractors` in order from the top, each the top of the layer after the one before; the
// first has the top layer's velocity `topVelocity` above it. A refractor whose velocity is not
// above a velocity over it gives no real depth, nor do those below it; a depth above the
// surface or above the refractor over it is not determined there, nor are those below it.
std::vector<RefractorDepths> depthsOf(const std::vector<RefractorDelays>& refractors,
                                      double topVelocity);

}  // namespace quentaro
