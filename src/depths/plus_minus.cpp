// Plus time t+ = tf + tr - tAB is twice the delay under the geophone; the minus time tf - tr
// rises along the line with slope 2 / V.
#include "depths/plus_minus.h"

#include <cmath>
#include <optional>
#include <string>

#include "depths/refractor_name.h"
#include "depths/straight_line.h"

namespace quentaro {
namespace {

struct Branch {
    std::vector<std::optional<double>> time;  // per geophone
    std::vector<double> x;
    std::vector<double> t;
};

Branch branchOf(const DepthSurvey& survey, std::size_t shot, std::int16_t layer) {
    Branch branch{std::vector<std::optional<double>>(survey.geophoneX.size()), {}, {}};
    for (const SurveyPick& pick : survey.picks)
        if (pick.shot == shot && pick.layer == layer) {
            branch.time[pick.geophone] = pick.time;
            branch.x.push_back(survey.geophoneX[pick.geophone]);
            branch.t.push_back(pick.time);
        }
    return branch;
}

// The branch's time at the other shot: its pick there, else its line carried there.
std::optional<double> timeAtShot(const DepthSurvey& survey, const Branch& branch, double shotX) {
    const std::ptrdiff_t there = geophoneAt(survey, shotX);
    if (there >= 0 && branch.time[static_cast<std::size_t>(there)])
        return branch.time[static_cast<std::size_t>(there)];
    if (branch.x.size() < 2) return std::nullopt;
    return straightLineThrough(branch.x, branch.t).at(shotX);
}

}  // namespace

RefractorDelays plusMinusDelays(const DepthSurvey& survey, std::int16_t layer) {
    if (survey.shotX.size() != 2) throw DepthsRefused("the plus-minus method needs two shots");
    const std::size_t forward = survey.shotX[0] <= survey.shotX[1] ? 0 : 1;
    const std::size_t reverse = 1 - forward;
    const Branch f = branchOf(survey, forward, layer);
    const Branch r = branchOf(survey, reverse, layer);
    const std::size_t geophones = survey.geophoneX.size();
    std::vector<double> x;
    std::vector<double> minus;
    for (std::size_t g = 0; g < geophones; ++g)
        if (f.time[g] && r.time[g]) {
            x.push_back(survey.geophoneX[g]);
            minus.push_back(*f.time[g] - *r.time[g]);
        }
    if (x.size() < 3)
        throw DepthsRefused(refractorName(layer) + " is picked from both shots at " +
                            std::to_string(x.size()) + " geophones; the plus-minus method needs 3");
    const auto forwardAtB = timeAtShot(survey, f, survey.shotX[reverse]);
    const auto reverseAtA = timeAtShot(survey, r, survey.shotX[forward]);
    const StraightLine minusLine = straightLineThrough(x, minus);
    if (!(minusLine.slope > 0.0))
        throw DepthsRefused(refractorName(layer) +
                            ": the minus times do not rise along the line, so its velocity is "
                            "not positive");
    RefractorDelays delays;
    delays.layer = layer;
    delays.method = "plus-minus";
    delays.velocity = 2.0 / minusLine.slope;
    delays.velocityError = 2.0 * minusLine.slopeError / (minusLine.slope * minusLine.slope);
    const double reciprocal = (*forwardAtB + *reverseAtA) / 2.0;
    delays.reciprocalTime = reciprocal;
    delays.reciprocalMismatch = *forwardAtB - *reverseAtA;
    delays.delay.resize(geophones);
    delays.delayError.assign(geophones, 0.0);
    delays.picks.assign(geophones, 0);
    // Each pick's own error is the minus times' scatter over the square root of 2; the delay
    // is half the sum of two picks, so its error is half the minus times' scatter.
    for (std::size_t g = 0; g < geophones; ++g) {
        delays.picks[g] = (f.time[g] ? 1u : 0u) + (r.time[g] ? 1u : 0u);
        if (!f.time[g] || !r.time[g]) continue;
        delays.delay[g] = (*f.time[g] + *r.time[g] - reciprocal) / 2.0;
        delays.delayError[g] = minusLine.scatter / 2.0;
    }
    return delays;
}

}  // namespace quentaro
