// For shots between the ends the model's own lines do not apply; the delay form of the same
// planes does, and it is the form the delay-time method fits, so the two agree on a pick.
#include "depths/model_arrivals.h"

#include <cmath>
#include <limits>
#include <utility>

#include "evaluation/first_arrivals.h"

namespace quentaro {
namespace {

// Linear between the ends, with x measured from end A, and carried on beyond them. With 4 at A, 2
// at B and length 100, x = 50 gives 3, while x = 250 would give -1 and is cut to 0. A spread of no
// length gives A's thickness.
double thicknessAt(const ModelParameters& parameters, const LayerModel& model, std::size_t i,
                   double x) {
    const auto& t = parameters.layerThickness[i];
    const double length = static_cast<double>(model.spreadLength);
    const double a = static_cast<double>(t[endA]);
    const double b = static_cast<double>(t[endB]);
    const double at = length > 0.0 ? a + (b - a) * x / length : a;
    return std::max(0.0, at);
}

}  // namespace

// The model is copied into the function, so the result may outlive the argument. Any shot other
// than 0 is taken as end B.
ArrivalLayer pairArrivals(const LayerModel& model, double origin) {
    return [model, origin](std::size_t shot, double x) {
        return firstArrival(model, shot == 0 ? endA : endB, static_cast<float>(x - origin)).layer;
    };
}

// The sum of the thicknesses of layers 1 to `layer`. Each is cut at 0 on its own, so a layer that
// has pinched out can't raise the planes below it.
double planeDepthAt(const ModelParameters& parameters, const LayerModel& model, std::int16_t layer,
                    double x) {
    double depth = 0.0;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(layer); ++i)
        depth += thicknessAt(parameters, model, i, x);
    return depth;
}

LayerPrior modelPrior(const ModelParameters& parameters, const LayerModel& model, double origin) {
    LayerPrior prior;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(model.layerCount); ++i)
        prior.velocity.push_back(static_cast<double>(parameters.layerVelocity[i]));
    // `v` starts at layer 1 in [0], while the parameters' arrays are read from [1], hence the two
    // ways of indexing. A layer beyond the model makes at() throw.
    prior.delayAt = [parameters, model, origin, v = prior.velocity](std::int16_t layer, double x) {
        const double below = v.at(static_cast<std::size_t>(layer - 1));
        double delay = 0.0;
        for (std::size_t i = 1; i < static_cast<std::size_t>(layer); ++i) {
            const double above = v[i - 1];
            // An overlying layer that is not slower would put zero or a negative number under the
            // root, so it adds no delay.
            if (!(below > above)) continue;
            // With velocities 3 above and 5 below, the root is 4/15, so a thickness of 15 gives 4
            // ms.
            delay += thicknessAt(parameters, model, i, x - origin) *
                     std::sqrt(1.0 / (above * above) - 1.0 / (below * below));
        }
        return delay;
    };
    return prior;
}

ArrivalLayer lineArrivals(const ModelParameters& parameters, const LayerModel& model,
                          std::vector<double> shotX, double origin) {
    return [parameters, model, shotX = std::move(shotX), origin](std::size_t shot, double x) {
        const double s = shotX[shot] - origin;
        const double g = x - origin;
        const auto velocity = [&](std::size_t i) {
            return static_cast<double>(parameters.layerVelocity[i]);
        };
        double best = std::numeric_limits<double>::infinity();
        std::int16_t layer = 1;
        // For n = 1 the inner loop does not run, which leaves the direct wave d / V1.
        for (std::size_t n = 1; n <= static_cast<std::size_t>(model.layerCount); ++n) {
            double time = std::abs(g - s) / velocity(n);
            bool exists = true;
            for (std::size_t i = 1; i < n; ++i) {
                // A head wave needs every layer above to be slower. Unlike modelPrior, which skips
                // the offending layer, this drops the whole wave.
                if (!(velocity(n) > velocity(i))) {
                    exists = false;
                    break;
                }
                const double perThickness = std::sqrt(1.0 / (velocity(i) * velocity(i)) -
                                                      1.0 / (velocity(n) * velocity(n)));
                time += perThickness * (thicknessAt(parameters, model, i, s) +
                                        thicknessAt(parameters, model, i, g));
            }
            // With velocities 3 and 5 and a flat layer 15 thick, distance 30 gives 10 against 14
            // ms, so layer 1; distance 75 gives 25 against 23, so layer 2. An exact tie stays with
            // the shallower layer.
            if (exists && time < best) {
                best = time;
                layer = static_cast<std::int16_t>(n);
            }
        }
        return layer;
    };
}

}  // namespace quentaro
