// Plus time t+ = tf + tr - tAB is twice the delay under the geophone; the minus time tf - tr
// rises along the line with slope 2 / V. One-sided, t = a_shot + a_geophone + d / V with the
// shot's delay taken from the model, as the half-intercept method takes it.
#include "depths/plus_minus.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "depths/refractor_name.h"
#include "depths/straight_line.h"
#include "exchange/position_text.h"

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

constexpr std::size_t fewestBothSided = 3;

RefractorDelays emptyDelays(std::int16_t layer, std::size_t geophones) {
    RefractorDelays delays;
    delays.layer = layer;
    delays.delay.resize(geophones);
    delays.delayError.assign(geophones, std::numeric_limits<double>::quiet_NaN());
    delays.picks.assign(geophones, 0);
    delays.note.assign(geophones, "no pick of " + refractorName(layer));
    return delays;
}

// The velocity and the reciprocal time from the minus times of the geophones picked from both
// shots; the plus times' delays there.
void takeBothSided(RefractorDelays& delays, const DepthSurvey& survey, const Branch& f,
                   const Branch& r, std::size_t forward, std::size_t reverse) {
    std::vector<double> x;
    std::vector<double> minus;
    for (std::size_t g = 0; g < survey.geophoneX.size(); ++g)
        if (f.time[g] && r.time[g]) {
            x.push_back(survey.geophoneX[g]);
            minus.push_back(*f.time[g] - *r.time[g]);
        }
    const StraightLine minusLine = straightLineThrough(x, minus);
    if (!(minusLine.slope > 0.0))
        throw DepthsRefused(refractorName(delays.layer) +
                            ": the minus times do not rise along the line, so its velocity is "
                            "not positive");
    delays.method = "plus-minus";
    delays.velocity = 2.0 / minusLine.slope;
    delays.velocityError = 2.0 * minusLine.slopeError / (minusLine.slope * minusLine.slope);
    const auto forwardAtB = timeAtShot(survey, f, survey.shotX[reverse]);
    const auto reverseAtA = timeAtShot(survey, r, survey.shotX[forward]);
    const double reciprocal = (*forwardAtB + *reverseAtA) / 2.0;
    delays.reciprocalTime = reciprocal;
    delays.reciprocalMismatch = *forwardAtB - *reverseAtA;
    // Each pick's own error is the minus times' scatter over the square root of 2; the delay
    // is half the sum of two picks, so its error is half the minus times' scatter.
    for (std::size_t g = 0; g < survey.geophoneX.size(); ++g) {
        if (!f.time[g] || !r.time[g]) continue;
        delays.delay[g] = (*f.time[g] + *r.time[g] - reciprocal) / 2.0;
        delays.delayError[g] = minusLine.scatter / 2.0;
        delays.picks[g] = 2;
        delays.note[g].clear();
    }
}

// The delays of the geophones picked from one shot only; `pickError` is one pick's error.
void takeOneSided(RefractorDelays& delays, const DepthSurvey& survey, const Branch& branch,
                  std::size_t shot, const LayerPrior& prior, double pickError) {
    const double shotX = survey.shotX[shot];
    const double shotDelay = prior.delayAt(delays.layer, shotX);
    for (std::size_t g = 0; g < survey.geophoneX.size(); ++g) {
        if (!branch.time[g] || delays.delay[g]) continue;
        const double distance = std::abs(survey.geophoneX[g] - shotX);
        delays.delay[g] = *branch.time[g] - distance / delays.velocity - shotDelay;
        delays.delayError[g] = pickError;
        delays.picks[g] = 1;
        delays.note[g] = "one-sided, from the shot at x = " + positionText(shotX);
    }
}

}  // namespace

RefractorDelays plusMinusDelays(const DepthSurvey& survey, std::int16_t layer,
                                const LayerPrior& prior) {
    if (survey.shotX.size() != 2) throw DepthsRefused("the plus-minus method needs two shots");
    const std::size_t forward = survey.shotX[0] <= survey.shotX[1] ? 0 : 1;
    const std::size_t reverse = 1 - forward;
    const Branch f = branchOf(survey, forward, layer);
    const Branch r = branchOf(survey, reverse, layer);
    std::size_t bothSided = 0;
    for (std::size_t g = 0; g < survey.geophoneX.size(); ++g)
        bothSided += f.time[g] && r.time[g] ? 1 : 0;
    if (f.x.empty() && r.x.empty())
        throw DepthsRefused(refractorName(layer) + " is picked from neither shot");
    RefractorDelays delays = emptyDelays(layer, survey.geophoneX.size());
    double pickError = std::numeric_limits<double>::quiet_NaN();
    const auto index = static_cast<std::size_t>(layer - 1);
    const bool held = index < prior.held.size() && prior.held[index];
    if (bothSided >= fewestBothSided) {
        takeBothSided(delays, survey, f, r, forward, reverse);
        if (held) {
            delays.velocity = prior.velocity.at(index);
            delays.velocityError = 0.0;
            delays.velocityHeld = true;
        }
        for (std::size_t g = 0; g < survey.geophoneX.size(); ++g)
            if (delays.delay[g]) pickError = delays.delayError[g] * std::sqrt(2.0);
    } else {
        delays.method = "one-sided delay times";
        delays.velocity = prior.velocity.at(index);
        delays.velocityFromModel = !held;
        delays.velocityHeld = held;
        delays.velocityError = held ? 0.0 : std::numeric_limits<double>::quiet_NaN();
    }
    takeOneSided(delays, survey, f, forward, prior, pickError);
    takeOneSided(delays, survey, r, reverse, prior, pickError);
    return delays;
}

}  // namespace quentaro
