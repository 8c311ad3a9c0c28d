// Each head wave as two rays traced upward from the interface it runs along: one rising toward
// end B, one toward end A. The forward shot goes down the second (reversed) and comes up the
// first; the reverse shot the other way round. Positions are (x along the spread from end A,
// z depth below the surface).
//
// With plane interfaces every ray of one wave is parallel to its fellows in each layer, so a leg
// traced from a surface point down to the interface has a length that is affine in that point,
// and the time at a receiver is a straight line in its distance. Lengths along a ray and along
// the interface are therefore kept signed: the intercept time is that line extrapolated to the
// shot point, where the two legs meet the interface in the wrong order.
#include "model/exact_head_waves.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "model/exact_rays.h"
#include "model/exact_wave_reach.h"

namespace quentaro {
namespace {

using namespace exact_rays;

void requireValid(const Earth& earth) {
    const auto fail = [](const char* what) {
        throw std::invalid_argument(std::string("exactHeadWaves: ") + what);
    };
    if (earth.layerCount() == 0) fail("no layer");
    if (earth.thicknesses.size() + 1 != earth.layerCount())
        fail("the thicknesses must be those of every layer in use but the last");
    if (!std::isfinite(earth.spreadLength) || earth.spreadLength <= 0.0)
        fail("the spread length must be above 0");
    for (double velocity : earth.velocities)
        if (!std::isfinite(velocity) || velocity <= 0.0) fail("every velocity must be above 0");
    std::array<double, 2> depth{0.0, 0.0};
    for (const auto& pair : earth.thicknesses)
        for (End end : bothEnds) {
            depth[end] += pair[end];
            if (!std::isfinite(depth[end])) fail("every thickness and depth must be finite");
        }
}

Interface interfaceThrough(double depthA, double depthB, double spreadLength) {
    const double rise = depthB - depthA;
    const double length = std::hypot(spreadLength, rise);
    const Vector tangent{spreadLength / length, rise / length};
    return {{0.0, depthA}, tangent, {-tangent.z, tangent.x}};
}

std::vector<Interface> interfacesOf(const Earth& earth) {
    std::vector<Interface> interfaces{{{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}}};
    double depthA = 0.0;
    double depthB = 0.0;
    for (std::size_t layer = 1; layer < earth.layerCount(); ++layer) {
        depthA += earth.thickness(layer, endA);
        depthB += earth.thickness(layer, endB);
        interfaces.push_back(interfaceThrough(depthA, depthB, earth.spreadLength));
    }
    return interfaces;
}

// The wave along the top of `layer` needs every interface down to the base of that layer to
// keep below the one above it. Thicknesses at both ends of 0 or more mean none crosses within
// the spread, as the interfaces are planes.
std::optional<std::string> crossingInterface(const Earth& earth, std::size_t layer) {
    const std::size_t deepest = std::min(layer, earth.layerCount() - 1);
    for (std::size_t base = 1; base <= deepest; ++base)
        if (earth.thickness(base, endA) < 0.0 || earth.thickness(base, endB) < 0.0)
            return interfaceName(base) + " crosses " + interfaceName(base - 1) +
                   " within the spread";
    return std::nullopt;
}

// side is +1 for the ray rising toward end B, -1 for the one rising toward end A. Across each
// interface the component along it, over the velocity, is kept (Snell's law).
RisingRay traceUp(const Earth& earth, std::size_t layer, double side) {
    RisingRay ray;
    ray.name = side > 0.0 ? "the ray rising toward end B" : "the ray rising toward end A";
    ray.direction.resize(layer);
    const Interface& top = earth.interfaces[layer - 1];
    const double criticalSine = earth.velocity(layer - 1) / earth.velocity(layer);
    Vector direction = side * criticalSine * top.tangent -
                       std::sqrt(1.0 - criticalSine * criticalSine) * top.normal;
    for (std::size_t crossed = layer - 1;; --crossed) {
        ray.direction[crossed] = direction;
        const Interface& above = earth.interfaces[crossed - 1];
        if (dot(direction, above.normal) >= 0.0) {
            ray.failure =
                ray.name + " meets " + interfaceName(crossed - 1) + " at 90 degrees or more";
            return ray;
        }
        if (crossed == 1) return ray;
        const double along =
            dot(direction, above.tangent) * earth.velocity(crossed - 1) / earth.velocity(crossed);
        if (std::fabs(along) >= 1.0) {
            ray.failure =
                ray.name + " leaves " + interfaceName(crossed - 1) + " at 90 degrees or more";
            return ray;
        }
        direction = along * above.tangent - std::sqrt(1.0 - along * along) * above.normal;
    }
}

// heading is +1 when the wave runs along its interface toward end B, -1 toward end A.
double interceptTime(const Earth& earth, std::size_t layer, const Path& descent, const Path& ascent,
                     double heading) {
    const Vector along = ascent.onInterface() - descent.onInterface();
    const double run = heading * dot(along, earth.interfaces[layer - 1].tangent);
    return descent.time + run / earth.velocity(layer) + ascent.time;
}

// The velocity of the wavefront along the surface, from the ray's component along it: infinite
// for a ray that reaches the surface vertically.
double apparentVelocity(double surfaceVelocity, double alongSurface) {
    if (alongSurface == 0.0) return std::numeric_limits<double>::infinity();
    return surfaceVelocity / alongSurface;
}

ExactHeadWave impossibleWave(std::size_t layer, std::string reason) {
    ExactHeadWave wave;
    wave.layer = static_cast<int>(layer);
    wave.reason = std::move(reason);
    return wave;
}

// The first reason in `failures` that is not empty.
std::optional<std::string> firstFailure(std::initializer_list<const std::string*> failures) {
    for (const std::string* failure : failures)
        if (!failure->empty()) return *failure;
    return std::nullopt;
}

ExactHeadWave headWave(const Earth& earth, std::size_t layer, WaveReach reach) {
    if (auto crossing = crossingInterface(earth, layer)) return impossibleWave(layer, *crossing);
    if (earth.velocity(layer - 1) >= earth.velocity(layer))
        return impossibleWave(layer, "layer " + std::to_string(layer) +
                                         " is not faster than layer " + std::to_string(layer - 1) +
                                         ", so its critical angle is 90 degrees or more");
    const RisingRay towardB = traceUp(earth, layer, 1.0);
    const RisingRay towardA = traceUp(earth, layer, -1.0);
    if (auto failure = firstFailure({&towardB.failure, &towardA.failure}))
        return impossibleWave(layer, *failure);
    // The receivers' legs at the ends of the spread are the shots' legs; every other
    // receiver's lies between them.
    const double length = earth.spreadLength;
    const Path towardBFromA = pathDown(earth, towardB, {0.0, 0.0});
    const Path towardAFromA = pathDown(earth, towardA, {0.0, 0.0});
    const Path towardBFromB = pathDown(earth, towardB, {length, 0.0});
    const Path towardAFromB = pathDown(earth, towardA, {length, 0.0});

    const double surfaceVelocity = earth.velocity(1);
    ExactHeadWave wave;
    wave.layer = static_cast<int>(layer);
    ExactWaveEnd& forward = wave.end[endA];
    ExactWaveEnd& reverse = wave.end[endB];
    forward.interceptTime = interceptTime(earth, layer, towardAFromA, towardBFromA, 1.0);
    reverse.interceptTime = interceptTime(earth, layer, towardBFromB, towardAFromB, -1.0);
    // The arrival's wavefront reaches the surface along the ray's direction in layer 1.
    forward.apparentVelocity = apparentVelocity(surfaceVelocity, towardB.direction[1].x);
    reverse.apparentVelocity = apparentVelocity(surfaceVelocity, -towardA.direction[1].x);
    forward.reciprocalTime =
        forward.interceptTime + length * towardB.direction[1].x / surfaceVelocity;
    reverse.reciprocalTime = forward.reciprocalTime;

    wave.exists = true;
    if (reach == WaveReach::skipped) return wave;
    settleReach(earth, layer, {endA, towardA, towardB, towardAFromA, towardBFromA, towardBFromB},
                reach, forward);
    settleReach(earth, layer, {endB, towardB, towardA, towardBFromB, towardAFromB, towardAFromA},
                reach, reverse);
    return wave;
}

}  // namespace

std::vector<ExactHeadWave> exactHeadWaves(std::span<const double> velocities,
                                          std::span<const std::array<double, 2>> thicknesses,
                                          double spreadLength, std::span<const double> geophones,
                                          WaveReach reach) {
    Earth earth{velocities, thicknesses, spreadLength, geophones, {}};
    requireValid(earth);
    earth.interfaces = interfacesOf(earth);
    std::vector<ExactHeadWave> waves;
    for (std::size_t layer = 2; layer <= earth.layerCount(); ++layer)
        waves.push_back(headWave(earth, layer, reach));
    return waves;
}

}  // namespace quentaro
