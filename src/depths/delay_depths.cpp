// The delay of the refractor at the top of layer n under a geophone is the sum over the layers
// i above of h_i sqrt(1 / V_i^2 - 1 / V_n^2); for one layer that is h = a V1 V2 / sqrt(V2^2 -
// V1^2). Errors are carried as if the delays were independent.
#include "depths/delay_depths.h"

#include <cmath>
#include <sstream>

#include "depths/depth_survey.h"
#include "depths/refractor_name.h"

namespace quentaro {
namespace {

// Milliseconds of delay per unit of thickness, with velocities in units per millisecond.
double delayPerThickness(double upper, double lower) {
    return std::sqrt(1.0 / (upper * upper) - 1.0 / (lower * lower));
}

std::string velocityText(double v) {
    std::ostringstream text;
    text.precision(6);
    text << v;
    return text.str();
}

}  // namespace

std::vector<RefractorDepths> depthsOf(const std::vector<RefractorDelays>& refractors,
                                      double topVelocity) {
    std::vector<double> velocities{topVelocity};
    for (const RefractorDelays& refractor : refractors) {
        for (std::size_t above = 0; above < velocities.size(); ++above)
            if (!(refractor.velocity > velocities[above]))
                throw DepthsRefused(refractorName(refractor.layer) + ": its velocity " +
                                    velocityText(refractor.velocity) +
                                    " is not above the velocity " +
                                    velocityText(velocities[above]) + " of layer " +
                                    std::to_string(above + 1) + ", so it gives no real depth");
        velocities.push_back(refractor.velocity);
    }
    const std::size_t geophones = refractors.empty() ? 0 : refractors.front().delay.size();
    std::vector<RefractorDepths> result(refractors.size());
    for (auto& r : result) {
        r.depth.resize(geophones);
        r.depthError.assign(geophones, 0.0);
    }
    for (std::size_t g = 0; g < geophones; ++g) {
        std::vector<double> thickness;
        std::vector<double> thicknessError;
        for (std::size_t k = 0; k < refractors.size(); ++k) {
            if (!refractors[k].delay[g]) break;
            const double below = velocities[k + 1];
            const double own = delayPerThickness(velocities[k], below);
            double rest = *refractors[k].delay[g];
            double thicknessVariance = std::pow(refractors[k].delayError[g] / own, 2);
            double depthVariance = thicknessVariance;
            double depth = 0.0;
            for (std::size_t i = 0; i < k; ++i) {
                const double ratio = delayPerThickness(velocities[i], below) / own;
                rest -= thickness[i] * delayPerThickness(velocities[i], below);
                thicknessVariance += std::pow(ratio * thicknessError[i], 2);
                depthVariance += std::pow((1.0 - ratio) * thicknessError[i], 2);
                depth += thickness[i];
            }
            thickness.push_back(rest / own);
            thicknessError.push_back(std::sqrt(thicknessVariance));
            result[k].depth[g] = depth + thickness.back();
            result[k].depthError[g] = std::sqrt(depthVariance);
        }
    }
    return result;
}

}  // namespace quentaro
