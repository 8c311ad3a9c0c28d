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
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace quentaro {
namespace {

struct Vector {
    double x = 0.0;
    double z = 0.0;
};

Vector operator+(Vector a, Vector b) {
    return {a.x + b.x, a.z + b.z};
}
Vector operator-(Vector a, Vector b) {
    return {a.x - b.x, a.z - b.z};
}
Vector operator*(double factor, Vector a) {
    return {factor * a.x, factor * a.z};
}
double dot(Vector a, Vector b) {
    return a.x * b.x + a.z * b.z;
}

// A plane interface: a point on it below end A, its unit tangent toward end B and its unit
// normal pointing down.
struct Interface {
    Vector throughA;
    Vector tangent;
    Vector normal;
};

// The model with layers and interfaces numbered from 1 as in the formulas; interface 0 is the
// surface.
struct Earth {
    std::span<const double> velocities;
    std::span<const std::array<double, 2>> thicknesses;
    double spreadLength;
    std::span<const double> receivers;  // the geophones' distances from end A
    std::vector<Interface> interfaces;

    std::size_t layerCount() const { return velocities.size(); }
    double velocity(std::size_t layer) const { return velocities[layer - 1]; }
    double thickness(std::size_t layer, End end) const { return thicknesses[layer - 1][end]; }
};

// One ray of a head wave from the interface it runs along up to the surface: its unit
// direction in each layer it crosses, [layer] for layers 1 to the wave's layer - 1.
struct RisingRay {
    std::string name;
    std::vector<Vector> direction;
    std::string failure;  // why the ray cannot reach the surface; empty when it does
};

// A ray's way from a point of the surface down to the interface its wave runs along, through
// the layers above it: point[0] on the surface, point[j] on interface j, length[j] in layer j
// (signed: below 0 where the layer's base lies above its top along the ray).
struct Path {
    std::vector<Vector> point;
    std::vector<double> length;
    double time = 0.0;
    Vector onInterface() const { return point.back(); }
};

// What a real path needs: each a margin that is 0 or more when it holds. Every margin is affine
// in the receiver's distance, as the receiver's legs are parallel to those of any other.
enum class Need {
    legForward,        // a leg's length
    belowTop,          // the leg's lower end lies below the interface over its layer
    belowSurface,      // the leg's lower end lies below the surface
    runForward,        // the run along the interface, in the wave's heading
    refractorPresent,  // the wave's own layer lies below the interface it runs along
};

struct Condition {
    double margin = 0.0;
    Need need = Need::legForward;
    std::size_t layer = 0;  // the layer of the leg, or the wave's layer
    const RisingRay* ray = nullptr;
    double x = 0.0;  // where the ray is when the need fails
};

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

std::string interfaceName(std::size_t index) {
    return index == 0 ? "the surface" : "interface " + std::to_string(index);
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

// From a point of the surface down the ray, reversed, to the interface the wave runs along.
// Lengths stay signed: the extrapolation to the shot point needs them where no real ray goes.
Path pathDown(const Earth& earth, const RisingRay& ray, Vector from) {
    Path path;
    path.point.push_back(from);
    path.length.push_back(0.0);
    for (std::size_t layer = 1; layer < ray.direction.size(); ++layer) {
        const Interface& base = earth.interfaces[layer];
        const Vector down = -1.0 * ray.direction[layer];
        const Vector at = path.point.back();
        const double length = dot(base.normal, base.throughA - at) / dot(base.normal, down);
        path.point.push_back(at + length * down);
        path.length.push_back(length);
        path.time += length / earth.velocity(layer);
    }
    return path;
}

// How far `point` lies below the plane of `interface` (negative above it).
double depthBelow(const Earth& earth, std::size_t interface, Vector point) {
    const Interface& plane = earth.interfaces[interface];
    return dot(plane.normal, point - plane.throughA);
}

void addLegConditions(const Earth& earth, const RisingRay& ray, const Path& path,
                      std::vector<Condition>& conditions) {
    for (std::size_t layer = 1; layer < path.point.size(); ++layer) {
        const Vector top = path.point[layer - 1];
        const Vector bottom = path.point[layer];
        conditions.push_back({path.length[layer], Need::legForward, layer, &ray, top.x});
        if (layer >= 2)
            conditions.push_back(
                {depthBelow(earth, layer - 1, bottom), Need::belowTop, layer, &ray, bottom.x});
        conditions.push_back({bottom.z, Need::belowSurface, layer, &ray, bottom.x});
    }
}

// The needs of the real path of the wave along the top of `layer` that goes down `descent`
// and comes up `ascent`, in a fixed order. heading as for interceptTime.
std::vector<Condition> pathConditions(const Earth& earth, std::size_t layer, const RisingRay& down,
                                      const Path& descent, const RisingRay& up, const Path& ascent,
                                      double heading) {
    std::vector<Condition> conditions;
    const Vector entry = descent.onInterface();
    const Vector exit = ascent.onInterface();
    const bool refractorHasBase = layer < earth.layerCount();
    addLegConditions(earth, down, descent, conditions);
    if (refractorHasBase)
        conditions.push_back(
            {-depthBelow(earth, layer, entry), Need::refractorPresent, layer, &down, entry.x});
    addLegConditions(earth, up, ascent, conditions);
    if (refractorHasBase)
        conditions.push_back(
            {-depthBelow(earth, layer, exit), Need::refractorPresent, layer, &up, exit.x});
    // Last, as it only holds the receiver beyond the critical distance once the rest holds.
    const double run = heading * dot(exit - entry, earth.interfaces[layer - 1].tangent);
    conditions.push_back({run, Need::runForward, layer, &up, exit.x});
    return conditions;
}

std::string beyondEnd(const Earth& earth, double x) {
    return x < 0.0 ? "beyond end A" : x > earth.spreadLength ? "beyond end B" : "within the spread";
}

std::string failureText(const Earth& earth, const Condition& failed) {
    const std::size_t layer = failed.layer;
    const std::string where = beyondEnd(earth, failed.x);
    switch (failed.need) {
        case Need::legForward:
            return failed.ray->name + " passes " + where + ", where " + interfaceName(layer) +
                   " crosses " + interfaceName(layer - 1);
        case Need::belowTop:
            return failed.ray->name + " meets " + interfaceName(layer) + " " + where + ", where " +
                   interfaceName(layer) + " crosses " + interfaceName(layer - 1);
        case Need::belowSurface:
            return failed.ray->name + " passes " + where + ", where " + interfaceName(layer) +
                   " crosses the surface";
        case Need::runForward:
            return "the receiver lies within the critical distance, where the rays would meet " +
                   interfaceName(layer - 1) + " in the wrong order";
        case Need::refractorPresent:
            return failed.ray->name + " meets " + interfaceName(layer - 1) + " " + where +
                   ", where " + interfaceName(layer) + " crosses " + interfaceName(layer - 1) +
                   " and layer " + std::to_string(layer) + " has pinched out";
    }
    return {};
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

// The receivers' distances from the shot as fractions of the spread, t = 0 at the shot and 1 at
// the far end, for which every margin holds: margins at the shot and at the far end give each
// one's line. Empty when lowest > highest.
struct Fractions {
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
    bool holds(double t) const { return lowest <= t && t <= highest; }
};

Fractions fractionsWhereAllHold(const std::vector<Condition>& atShot,
                                const std::vector<Condition>& atFarEnd) {
    Fractions fractions;
    for (std::size_t i = 0; i < atShot.size(); ++i) {
        const double first = atShot[i].margin;
        const double slope = atFarEnd[i].margin - first;
        if (slope == 0.0) {
            if (first < 0.0) fractions.lowest = std::numeric_limits<double>::infinity();
            continue;
        }
        const double zero = -first / slope;
        if (slope > 0.0)
            fractions.lowest = std::max(fractions.lowest, zero);
        else
            fractions.highest = std::min(fractions.highest, zero);
    }
    return fractions;
}

std::string distanceText(double value) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << value;
    return text.str();
}

// The two rays of one shot's wave: down the one that rises toward the shot, reversed, and up the
// one rising toward the far end.
struct ShotRays {
    End shot;
    const RisingRay& down;
    const RisingRay& up;
};

class ShotReach {
  public:
    ShotReach(const Earth& earth, std::size_t layer, const ShotRays& rays)
        : earth_(earth),
          layer_(layer),
          rays_(rays),
          shotX_(rays.shot == endA ? 0.0 : earth.spreadLength),
          farX_(rays.shot == endA ? earth.spreadLength : 0.0),
          heading_(rays.shot == endA ? 1.0 : -1.0),
          descent_(pathDown(earth, rays.down, {shotX_, 0.0})),
          fractions_(fractionsWhereAllHold(conditionsAt(shotX_), conditionsAt(farX_))) {}

    // The receivers are the geophones and the far end.
    std::vector<double> receivers() const {
        std::vector<double> all(earth_.receivers.begin(), earth_.receivers.end());
        all.push_back(farX_);
        return all;
    }

    bool reaches(double x) const { return fractions_.holds(fraction(x)); }

    bool reachesAny() const {
        for (const double x : receivers())
            if (reaches(x)) return true;
        return false;
    }

    // The part of the spread, from end A, where the real path exists.
    std::pair<double, double> span() const {
        const double low = std::max(fractions_.lowest, 0.0);
        const double high = std::min(fractions_.highest, 1.0);
        const double a = shotX_ + low * (farX_ - shotX_);
        const double b = shotX_ + high * (farX_ - shotX_);
        return {std::min(a, b), std::max(a, b)};
    }

    std::string unreachedReason() const {
        const double receiver = receiverNearestTheEmergence();
        std::string reason = std::string("from end ") + (rays_.shot == endA ? "A" : "B") +
                             " it reaches no geophone of the spread";
        for (const Condition& condition : conditionsAt(receiver))
            if (condition.margin < 0.0)
                return reason + ": for the receiver at " + distanceText(receiver) +
                       " from end A, " + failureText(earth_, condition);
        return reason;
    }

  private:
    double fraction(double x) const { return (x - shotX_) / (farX_ - shotX_); }

    std::vector<Condition> conditionsAt(double x) const {
        const Path ascent = pathDown(earth_, rays_.up, {x, 0.0});
        return pathConditions(earth_, layer_, rays_.down, descent_, rays_.up, ascent, heading_);
    }

    // Where every need would hold beyond the spread, the receiver nearest that place; when the
    // needs never hold together, the far end.
    double receiverNearestTheEmergence() const {
        if (fractions_.lowest > fractions_.highest) return farX_;
        double nearest = farX_;
        double nearestGap = std::numeric_limits<double>::infinity();
        for (const double x : receivers()) {
            const double t = fraction(x);
            const double gap = std::max({fractions_.lowest - t, t - fractions_.highest, 0.0});
            if (gap < nearestGap) {
                nearest = x;
                nearestGap = gap;
            }
        }
        return nearest;
    }

    const Earth& earth_;
    std::size_t layer_;
    const ShotRays& rays_;
    double shotX_;
    double farX_;
    double heading_;
    Path descent_;
    Fractions fractions_;
};

// A shot's line is drawn when its wave reaches a receiver; otherwise its numbers are 0.
void settleReach(const Earth& earth, std::size_t layer, const ShotRays& rays, ExactWaveEnd& end) {
    const ShotReach reach(earth, layer, rays);
    end.reaches = reach.reachesAny();
    if (end.reaches)
        std::tie(end.reachFrom, end.reachTo) = reach.span();
    else
        end.reason = reach.unreachedReason();
}

ExactHeadWave headWave(const Earth& earth, std::size_t layer) {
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
    settleReach(earth, layer, {endA, towardA, towardB}, forward);
    settleReach(earth, layer, {endB, towardB, towardA}, reverse);
    return wave;
}

}  // namespace

std::vector<ExactHeadWave> exactHeadWaves(std::span<const double> velocities,
                                          std::span<const std::array<double, 2>> thicknesses,
                                          double spreadLength, std::span<const double> geophones) {
    Earth earth{velocities, thicknesses, spreadLength, geophones, {}};
    requireValid(earth);
    earth.interfaces = interfacesOf(earth);
    std::vector<ExactHeadWave> waves;
    for (std::size_t layer = 2; layer <= earth.layerCount(); ++layer)
        waves.push_back(headWave(earth, layer));
    return waves;
}

}  // namespace quentaro
