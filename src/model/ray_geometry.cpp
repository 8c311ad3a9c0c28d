// Dips from the thickness differences, critical angles from the velocity ratios, and the angles
// of the deeper head waves carried upward across each interface by Snell's law.
#include "model/ray_geometry.h"

#include <cmath>
#include <cstddef>

#include "model/checked_arithmetic.h"
#include "model/layer_count.h"

namespace quentaro {
namespace {

constexpr ErrorLocation here = ErrorLocation::rayGeometry;

// The arcsine as arctan(s / sqrt(1 - s*s)), evaluated in that order: the results depend on it,
// and an s of exactly 1 or -1 is a division by zero. A root of a negative number (s beyond 1,
// which the model checks rule out) is a NaN and raises overflow.
float arcsine(float s) {
    const float complement = checkedSubtract(1.0f, checkedMultiply(s, s, here), here);
    const float root = checkFinite(std::sqrt(complement), here);
    return std::atan(checkedDivide(s, root, here));
}

// A layer thicker at end A than at end B has a base rising toward end B: a positive dip.
void computeDips(const ModelParameters& parameters, LayerModel& model, std::size_t layerCount) {
    for (std::size_t m = 1; m < layerCount; ++m) {
        const auto& thickness = parameters.layerThickness[m];
        const float difference = checkedSubtract(thickness[endA], thickness[endB], here);
        model.interfaceDip[m] = std::atan(checkedDivide(difference, model.spreadLength, here));
    }
}

void computeCriticalAngles(const ModelParameters& parameters, LayerModel& model,
                           std::size_t layerCount) {
    const auto& velocity = parameters.layerVelocity;
    for (std::size_t m = 1; m < layerCount; ++m) {
        const float ratio = checkedDivide(velocity[m], velocity[m + 1], here);
        model.descentAngle[m][m + 1] = arcsine(ratio);
        model.ascentAngle[m][m + 1] = model.descentAngle[m][m + 1];
    }
}

// The head wave along the top of layer k crosses the base of layer m at the angle it has in
// layer m + 1, turned from the normal of the base of layer m + 1 to that of layer m. Going down
// through m makes each [m + 1][k] angle ready before [m][k] needs it.
void computeDeeperHeadWaves(LayerModel& model, std::size_t layerCount) {
    const auto& dip = model.interfaceDip;
    auto& descent = model.descentAngle;
    auto& ascent = model.ascentAngle;
    for (std::size_t k = layerCount; k >= 3; --k) {
        for (std::size_t m = k - 2; m >= 1; --m) {
            const float downTurned =
                checkedAdd(checkedSubtract(descent[m + 1][k], dip[m], here), dip[m + 1], here);
            const float s1 =
                checkedMultiply(std::sin(descent[m][m + 1]), std::sin(downTurned), here);
            descent[m][k] = arcsine(s1);
            const float upTurned =
                checkedAdd(checkedSubtract(ascent[m + 1][k], dip[m + 1], here), dip[m], here);
            const float s2 = checkedMultiply(std::sin(descent[m][m + 1]), std::sin(upTurned), here);
            ascent[m][k] = arcsine(s2);
        }
    }
}

}  // namespace

float spreadLengthOf(const ModelParameters& parameters, ErrorLocation location) {
    const float intervals = checkedAdd(parameters.geophoneCount, -1.0f, location);
    return checkedMultiply(intervals, parameters.geophoneSpacing, location);
}

void computeRayGeometry(const ModelParameters& parameters, LayerModel& model) {
    const auto layerCount = static_cast<std::size_t>(checkedLayerCount(model));
    model.spreadLength = spreadLengthOf(parameters, here);
    if (layerCount == 1) return;
    computeDips(parameters, model, layerCount);
    computeCriticalAngles(parameters, model, layerCount);
    computeDeeperHeadWaves(model, layerCount);
}

}  // namespace quentaro
