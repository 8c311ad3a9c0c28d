// The delay of the refractor at the top of layer n under a geophone is the sum over the layers
// i above of h_i sqrt(1 / V_i^2 - 1 / V_n^2); for one layer that is h = a V1 V2 / sqrt(V2^2 -
// V1^2). Errors are carried as if the delays were independent.
#include "depths/delay_depths.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "depths/depth_survey.h"
#include "depths/refractor_name.h"
#include "exchange/position_text.h"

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

// Why refractor k has no depth anywhere, if so: its own picks, or its velocity.
std::optional<std::string> wholeRefusal(const std::vector<RefractorDelays>& refractors,
                                        std::size_t k, double topVelocity) {
    const RefractorDelays& refractor = refractors[k];
    if (refractor.undetermined) return refractor.undetermined;
    const double over = k == 0 ? topVelocity : refractors[k - 1].velocity;
    if (!(refractor.velocity > over))
        return "its velocity " + velocityText(refractor.velocity) + " is not above the velocity " +
               velocityText(over) + " of layer " + std::to_string(refractor.layer - 1) +
               ", so it gives no real depth";
    return std::nullopt;
}

std::string noteAt(const RefractorDelays& refractor, std::size_t g) {
    return g < refractor.note.size() ? refractor.note[g] : std::string();
}

struct Column {
    std::vector<double> thickness;
    std::vector<double> thicknessError;
    double depth = 0.0;  // of the last refractor taken
};

// Refractor k's depth under geophone g from its delay and the thicknesses above it; false and
// the reason where there is no possible one.
bool takeDepth(const std::vector<RefractorDelays>& refractors, const std::vector<double>& v,
               std::size_t k, std::size_t g, Column& column, RefractorDepths& out) {
    const double below = v[k + 1];
    const double own = delayPerThickness(v[k], below);
    double rest = *refractors[k].delay[g];
    double thicknessVariance = std::pow(refractors[k].delayError[g] / own, 2);
    double depthVariance = thicknessVariance;
    double above = 0.0;
    for (std::size_t i = 0; i < k; ++i) {
        const double ratio = delayPerThickness(v[i], below) / own;
        rest -= column.thickness[i] * delayPerThickness(v[i], below);
        thicknessVariance += std::pow(ratio * column.thicknessError[i], 2);
        depthVariance += std::pow((1.0 - ratio) * column.thicknessError[i], 2);
        above += column.thickness[i];
    }
    const double thickness = rest / own;
    const double depth = above + thickness;
    if (!(thickness >= 0.0)) {
        out.reason[g] = k == 0 ? "it would stand " + positionText(-depth) + " above the surface"
                               : "it would stand at " + positionText(depth) + ", above " +
                                     refractorName(refractors[k - 1].layer) + " at " +
                                     positionText(above);
        return false;
    }
    column.thickness.push_back(thickness);
    column.thicknessError.push_back(std::sqrt(thicknessVariance));
    out.depth[g] = depth;
    out.depthError[g] = std::sqrt(depthVariance);
    out.reason[g] = noteAt(refractors[k], g);
    return true;
}

}  // namespace

std::vector<RefractorDepths> depthsOf(const std::vector<RefractorDelays>& refractors,
                                      double topVelocity) {
    std::vector<double> velocities{topVelocity};
    for (const RefractorDelays& refractor : refractors) velocities.push_back(refractor.velocity);
    std::size_t geophones = 0;
    for (const RefractorDelays& refractor : refractors)
        geophones = std::max(geophones, refractor.delay.size());
    std::vector<RefractorDepths> result(refractors.size());
    std::size_t determined = refractors.size();
    for (std::size_t k = 0; k < refractors.size(); ++k) {
        RefractorDepths& r = result[k];
        r.depth.resize(geophones);
        r.depthError.assign(geophones, std::numeric_limits<double>::quiet_NaN());
        r.reason.resize(geophones);
        if (determined < refractors.size()) {
            r.undetermined =
                refractorName(refractors[determined].layer) + " above it is not determined";
        } else {
            r.undetermined = wholeRefusal(refractors, k, topVelocity);
            if (r.undetermined) determined = k;
        }
    }
    for (std::size_t g = 0; g < geophones; ++g) {
        Column column;
        for (std::size_t k = 0; k < determined; ++k) {
            if (!refractors[k].delay[g]) result[k].reason[g] = noteAt(refractors[k], g);
            if (refractors[k].delay[g] &&
                takeDepth(refractors, velocities, k, g, column, result[k]))
                continue;
            for (std::size_t deeper = k + 1; deeper < determined; ++deeper)
                result[deeper].reason[g] =
                    refractorName(refractors[k].layer) + " has no depth here";
            break;
        }
    }
    return result;
}

}  // namespace quentaro
