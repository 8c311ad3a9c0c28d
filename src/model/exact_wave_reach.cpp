// A real path needs a list of margins, each 0 or more. With plane interfaces every receiver's
// legs are parallel to any other's, so each margin is affine in the receiver's distance: the
// margins at the shot and at the far end give, for each, the part of the spread where it holds,
// and the wave reaches the receivers in the part where all hold.
#include "model/exact_wave_reach.h"

#include <algorithm>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace quentaro::exact_rays {
namespace {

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
    // Three needs a leg on each of the two paths, and three more: one allocation.
    conditions.reserve(3 * (descent.point.size() + ascent.point.size()) + 3);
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

class ShotReach {
  public:
    ShotReach(const Earth& earth, std::size_t layer, const ShotRays& rays)
        : earth_(earth),
          layer_(layer),
          rays_(rays),
          shotX_(rays.shot == endA ? 0.0 : earth.spreadLength),
          farX_(rays.shot == endA ? earth.spreadLength : 0.0),
          heading_(rays.shot == endA ? 1.0 : -1.0),
          fractions_(fractionsWhereAllHold(conditionsOn(rays.ascentAtShot),
                                           conditionsOn(rays.ascentAtFarEnd))) {}

    // The receivers are the geophones and the far end.
    std::vector<double> receivers() const {
        std::vector<double> all(earth_.receivers.begin(), earth_.receivers.end());
        all.push_back(farX_);
        return all;
    }

    bool reaches(double x) const { return fractions_.holds(fraction(x)); }

    bool spansAny() const {
        return std::max(fractions_.lowest, 0.0) <= std::min(fractions_.highest, 1.0);
    }

    bool reachesAny() const {
        return reaches(farX_) || std::any_of(earth_.receivers.begin(), earth_.receivers.end(),
                                             [this](double x) { return reaches(x); });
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
        return conditionsOn(pathDown(earth_, rays_.up, {x, 0.0}));
    }

    std::vector<Condition> conditionsOn(const Path& ascent) const {
        return pathConditions(earth_, layer_, rays_.down, rays_.descent, rays_.up, ascent,
                              heading_);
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
    Fractions fractions_;
};

}  // namespace

void settleReach(const Earth& earth, std::size_t layer, const ShotRays& rays, WaveReach reach,
                 ExactWaveEnd& end) {
    const ShotReach shotReach(earth, layer, rays);
    end.reaches = reach == WaveReach::spanned ? shotReach.spansAny() : shotReach.reachesAny();
    if (end.reaches)
        std::tie(end.reachFrom, end.reachTo) = shotReach.span();
    else if (reach != WaveReach::spanned)
        end.reason = shotReach.unreachedReason();
}

}  // namespace quentaro::exact_rays
