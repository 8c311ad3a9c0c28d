// The unknowns are the delays of the geophones picked on the refractor, the delays of the shots
// the ties leave free, and the slowness; each shot's delay is written in those unknowns.
#include "depths/delay_times.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "depths/refractor_name.h"
#include "depths/weighted_least_squares.h"
#include "evaluation/robust_scale.h"

namespace quentaro {
namespace {

using Terms = std::vector<std::pair<std::size_t, double>>;  // unknown, coefficient

// Index map from geophones and shots to positions in the solution vector. Geophones come first,
// then free shots, then the slowness when it is solved for. A shot that is tied has no position of
// its own; its terms point at geophone unknowns.
struct Unknowns {
    std::vector<std::ptrdiff_t> ofGeophone;  // -1: not picked on the refractor
    std::vector<Terms> ofShot;               // empty: no picks on the refractor
    // The next free position while unknownsOf hands them out; afterwards the length of the
    // solution vector.
    std::size_t count = 0;
    // Stays 0 when the slowness is held, and position 0 then belongs to a geophone, so
    // heldSlowness has to be looked at first.
    std::size_t slowness = 0;
    std::optional<double> heldSlowness;  // the user's: no unknown of its own
};

// Geophone numbers in ascending order. unknownsOf calls this before any shot is tied, so the list
// holds only geophones with a pick, not those that get an unknown merely because a shot stands
// there.
std::vector<std::size_t> pickedGeophones(const Unknowns& u) {
    std::vector<std::size_t> picked;
    for (std::size_t g = 0; g < u.ofGeophone.size(); ++g)
        if (u.ofGeophone[g] >= 0) picked.push_back(g);
    return picked;
}

// Needs at least one pick, since it takes the first and last picked geophone, and geophone
// positions that ascend with their number, since it searches them by bisection. The caller's
// minimum of three picked geophones covers the first.
Unknowns unknownsOf(const DepthSurvey& survey, const std::vector<const SurveyPick*>& picks,
                    std::optional<double> heldVelocity) {
    Unknowns u;
    if (heldVelocity) u.heldSlowness = 1.0 / *heldVelocity;
    u.ofGeophone.assign(survey.geophoneX.size(), -1);
    std::vector<bool> shotPicked(survey.shotX.size(), false);
    for (const SurveyPick* pick : picks) shotPicked[pick->shot] = true;
    // Returns a geophone's unknown and makes one on first request, so repeated picks and ties of a
    // geophone share one delay.
    const auto take = [&u](std::size_t g) {
        if (u.ofGeophone[g] < 0) u.ofGeophone[g] = static_cast<std::ptrdiff_t>(u.count++);
        return static_cast<std::size_t>(u.ofGeophone[g]);
    };
    for (const SurveyPick* pick : picks) take(pick->geophone);
    const std::vector<std::size_t> picked = pickedGeophones(u);
    const double first = survey.geophoneX[picked.front()];
    const double last = survey.geophoneX[picked.back()];
    u.ofShot.resize(survey.shotX.size());
    // Which tie applies is decided over all picked shots before any shot gets its terms, because
    // one shot at a geophone turns off both weaker kinds of tie for every other shot.
    bool anyAt = false;
    bool anyBetween = false;
    for (std::size_t s = 0; s < survey.shotX.size(); ++s) {
        if (!shotPicked[s]) continue;
        const double x = survey.shotX[s];
        if (geophoneAt(survey, x) >= 0)
            anyAt = true;
        else if (x > first && x < last)
            anyBetween = true;
    }
    // The shots beyond each end, nearest first, for the last of the ties.
    std::ptrdiff_t nearestBefore = -1;
    std::ptrdiff_t nearestAfter = -1;
    for (std::size_t s = 0; s < survey.shotX.size(); ++s) {
        if (!shotPicked[s]) continue;
        const double x = survey.shotX[s];
        const auto i = static_cast<std::ptrdiff_t>(s);
        // The strict comparison keeps the lowest-numbered shot when several stand at the same
        // place, so no more than one shot is tied at each end.
        if (x <= first &&
            (nearestBefore < 0 || x > survey.shotX[static_cast<std::size_t>(nearestBefore)]))
            nearestBefore = i;
        if (x >= last &&
            (nearestAfter < 0 || x < survey.shotX[static_cast<std::size_t>(nearestAfter)]))
            nearestAfter = i;
    }
    std::vector<std::size_t> freeShots;
    for (std::size_t s = 0; s < survey.shotX.size(); ++s) {
        if (!shotPicked[s]) continue;
        const double x = survey.shotX[s];
        const std::ptrdiff_t at = geophoneAt(survey, x);
        if (at >= 0) {
            // The geophone may have no pick on this refractor; take then gives it an unknown that
            // serves the shot, and delayTimeDelays reports no delay for that geophone.
            u.ofShot[s] = {{take(static_cast<std::size_t>(at)), 1.0}};
        } else if (!anyAt && anyBetween && x > first && x < last) {
            // Since x lies strictly between the first and last picked geophone, the search ends
            // neither at the beginning nor past the end, so both neighbours exist.
            const auto after = std::upper_bound(
                picked.begin(), picked.end(), x,
                [&survey](double value, std::size_t g) { return value < survey.geophoneX[g]; });
            const std::size_t right = *after;
            const std::size_t left = *(after - 1);
            // Linear interpolation, the nearer geophone weighing more: with neighbours at 10 and
            // 20 and the shot at 12, w is (20 - 12) / 10 = 0.8, so the shot's delay is 0.8 of the
            // left one plus 0.2 of the right one.
            const double w =
                (survey.geophoneX[right] - x) / (survey.geophoneX[right] - survey.geophoneX[left]);
            u.ofShot[s] = {{take(left), w}, {take(right), 1.0 - w}};
        } else if (!anyAt && !anyBetween && static_cast<std::ptrdiff_t>(s) == nearestBefore) {
            u.ofShot[s] = {{take(picked.front()), 1.0}};
        } else if (!anyAt && !anyBetween && static_cast<std::ptrdiff_t>(s) == nearestAfter) {
            u.ofShot[s] = {{take(picked.back()), 1.0}};
        } else {
            freeShots.push_back(s);
        }
    }
    // Numbered only after the loop, when no further geophone can ask for an unknown, which keeps
    // the geophones' positions together ahead of the shots'.
    for (std::size_t s : freeShots) u.ofShot[s] = {{u.count++, 1.0}};
    if (!u.heldSlowness) u.slowness = u.count++;
    return u;
}

// One row per pick, in the order of picks. Weights and residuals are later matched to picks by
// that row number, so no pick may be skipped or moved here.
LinearSystem systemOf(const DepthSurvey& survey, const std::vector<const SurveyPick*>& picks,
                      const Unknowns& u) {
    LinearSystem system;
    system.unknowns = u.count;
    Terms terms;
    for (const SurveyPick* pick : picks) {
        // An unknown can occur twice in a row's terms: a shot interpolated between two geophones
        // and picked at the left one gives that geophone 1 and w, which together mean 1 + w.
        terms.assign({{static_cast<std::size_t>(u.ofGeophone[pick->geophone]), 1.0}});
        terms.insert(terms.end(), u.ofShot[pick->shot].begin(), u.ofShot[pick->shot].end());
        const double distance =
            std::abs(survey.geophoneX[pick->geophone] - survey.shotX[pick->shot]);
        if (u.heldSlowness) {
            // With the velocity held, the travel along the refractor is known and moves to the
            // time side: a distance of 120 at slowness 0.25 takes 30 off the picked time.
            system.addRow(terms, pick->time - distance * *u.heldSlowness);
            continue;
        }
        terms.push_back({u.slowness, distance});
        system.addRow(terms, pick->time);
    }
    return system;
}

// Measured minus computed time, so a positive residual is a pick later than the solution predicts.
std::vector<double> residualsOf(const LinearSystem& system, const std::vector<double>& x) {
    std::vector<double> residuals(system.rowCount());
    for (std::size_t i = 0; i < system.rowCount(); ++i)
        residuals[i] = system.values[i] - system.rowTimes(i, x);
    return residuals;
}

// A round that moves no unknown by more than this share stops the rounds: the normal equations
// carry rounding of about their condition times the machine's epsilon, and rounds below that
// only stir the rounding.
constexpr double settledChange = 1e-10;

// Iteratively reweighted least squares for a loss given by its weight rho'(r^2) at a residual.
template <class Weight>
LinearSolution robustSolve(const LinearSystem& system, WeightedSolver& solver,
                           LinearSolution solution, Weight weight, std::vector<double>& weights) {
    // An upper bound for a solution that never settles; the last one reached is then used as it
    // is.
    constexpr int rounds = 200;
    for (int round = 0; round < rounds; ++round) {
        const std::vector<double> residuals = residualsOf(system, solution.x);
        // The weights are left to the caller, who needs them after the rounds. They belong to the
        // solution before the last step, not to the one returned.
        for (std::size_t i = 0; i < residuals.size(); ++i) weights[i] = weight(residuals[i]);
        const auto next = solver.solve(weights, false);
        // When the new weights leave the system unsolvable, the last good solution stays but the
        // weights remain those that failed.
        if (!next) break;
        // The largest change of any unknown, relative for large values and nearly absolute for
        // those near zero, where the 1 in the divisor also prevents a division by zero.
        double change = 0.0;
        for (std::size_t j = 0; j < solution.x.size(); ++j)
            change = std::max(
                change, std::abs(next->x[j] - solution.x[j]) / (1.0 + std::abs(solution.x[j])));
        solution.x = next->x;
        if (change < settledChange) break;
    }
    return solution;
}

// The Cauchy stage's scale is never below this, in ms.
constexpr double smallestCauchyScale = 0.5;

// A pick whose last weight is below this (a residual beyond three Cauchy scales) is an outlier:
// it no longer pulls the solution, so it fixes nothing there.
constexpr double outlierWeight = 0.1;

// What the weighted picks leave each geophone: how many of its picks carry weight, and the
// residual of its largest outlier.
struct GeophoneWeight {
    std::size_t weighed = 0;
    double outlierResidual = 0.0;
};

std::vector<GeophoneWeight> weightAtGeophones(std::size_t geophones,
                                              const std::vector<const SurveyPick*>& picks,
                                              const std::vector<double>& weights,
                                              const std::vector<double>& residuals) {
    std::vector<GeophoneWeight> result(geophones);
    for (std::size_t i = 0; i < picks.size(); ++i) {
        // A weight of exactly the limit still counts. With a Cauchy scale of 0.5 ms, a residual of
        // 1 ms weighs 1 / (1 + 4) = 0.2 and counts, while 2 ms weighs 1 / 17, about 0.06, and is
        // an outlier.
        GeophoneWeight& at = result[picks[i]->geophone];
        if (weights[i] >= outlierWeight)
            ++at.weighed;
        else if (std::abs(residuals[i]) > std::abs(at.outlierResidual))
            at.outlierResidual = residuals[i];
    }
    return result;
}

// The sign is kept, so the notes show whether an outlier came early or late.
std::string residualText(double ms) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(1);
    text << ms << " ms";
    return text.str();
}

// What a geophone's delay rests on, or why no pick of weight fixes it.
std::string weightNote(std::size_t picks, const GeophoneWeight& at) {
    // Cannot wrap below zero, as both numbers count the same picks of this geophone.
    const std::size_t outliers = picks - at.weighed;
    if (at.weighed == 0)
        return picks == 1
                   ? "its only pick is an outlier, residual " + residualText(at.outlierResidual)
                   : "its " + std::to_string(picks) +
                         " picks are all outliers, the largest residual " +
                         residualText(at.outlierResidual);
    // Empty when two or more picks carry weight; with no outliers either, the whole note is then
    // empty. One weighed pick and two outliers give "rests on one pick (2 outliers left out,
    // residual up to 7.3 ms)".
    const std::string rest = at.weighed == 1 ? "rests on one pick" : "";
    if (outliers == 0) return rest;
    const std::string left = std::to_string(outliers) + (outliers == 1 ? " outlier" : " outliers") +
                             " left out, residual " + (outliers == 1 ? "" : "up to ") +
                             residualText(at.outlierResidual);
    return rest.empty() ? left : rest + " (" + left + ")";
}

}  // namespace

// Solves three times, each stage starting from the one before: plain least squares, Huber, Cauchy.
// A last solve adds the covariance, from which the errors are taken.
RefractorDelays delayTimeDelays(const DepthSurvey& survey, std::int16_t layer,
                                std::optional<double> heldVelocity) {
    // Pointers into the survey's own picks, used only during this call.
    std::vector<const SurveyPick*> picks;
    for (const SurveyPick& pick : survey.picks)
        if (pick.layer == layer) picks.push_back(&pick);
    const std::string name = refractorName(layer);
    std::vector<std::size_t> perGeophone(survey.geophoneX.size(), 0);
    for (const SurveyPick* pick : picks) ++perGeophone[pick->geophone];
    const auto pickedCount = static_cast<std::size_t>(
        std::count_if(perGeophone.begin(), perGeophone.end(), [](std::size_t n) { return n > 0; }));
    if (pickedCount < 3)
        throw DepthsRefused(name + " is picked at " + std::to_string(pickedCount) +
                            " geophones; the delay-time method needs 3");
    const Unknowns u = unknownsOf(survey, picks, heldVelocity);
    const LinearSystem system = systemOf(survey, picks, u);
    // Equal weights for the plain solve, which also shows whether the picks fix every unknown
    // before any of them is weighted down. Both robust stages then overwrite this same vector.
    std::vector<double> weights(system.rowCount(), 1.0);
    WeightedSolver solver(system);
    const auto plain = solver.solve(weights, false);
    if (!plain)
        throw DepthsRefused(name +
                            ": its picks do not fix every delay (a shot or geophone "
                            "picked too rarely, or shots and geophones in separate groups)");
    // The Huber loss is convex, so it leads to a sound start from the plain solution; the Cauchy
    // loss is not and could settle on a poor solution without one. A residual of twice huberScale
    // weighs one half.
    const LinearSolution huber = robustSolve(
        system, solver, *plain,
        [](double r) { return std::abs(r) <= huberScale ? 1.0 : huberScale / std::abs(r); },
        weights);
    // The noise is measured on the Huber residuals, which wild picks distort less than the plain
    // ones. The lower limit keeps a nearly perfect fit from giving a scale near zero, which would
    // turn tiny residuals into outliers.
    const double scale =
        std::max(smallestCauchyScale, cauchyPerNoise * robustScaleOf(residualsOf(system, huber.x)));
    LinearSolution cauchy = robustSolve(
        system, solver, huber, [scale](double r) { return 1.0 / (1.0 + r * r / (scale * scale)); },
        weights);
    // The covariance at the weights the last round ended with.
    const auto last = solver.solve(weights, true);
    if (!last)
        throw DepthsRefused(name +
                            ": its picks do not fix every delay once the wild ones are "
                            "weighted down");
    cauchy = *last;
    // Taken anew from the final solution, so the variance and the outlier notes describe the
    // delays that are returned.
    const std::vector<double> residuals = residualsOf(system, cauchy.x);
    double squares = 0.0;
    for (std::size_t i = 0; i < residuals.size(); ++i)
        squares += weights[i] * residuals[i] * residuals[i];
    const std::size_t freedom = system.rowCount() - system.unknowns;
    // With as many picks as unknowns nothing is left to measure the scatter, so the variance, and
    // every error computed from it, is 0.
    const double variance = freedom > 0 ? squares / static_cast<double>(freedom) : 0.0;
    const double slowness = u.heldSlowness.value_or(cauchy.x[u.slowness]);
    // Written as a negation so that a NaN is refused along with zero and negative values, before
    // the division below.
    if (!(slowness > 0.0))
        throw DepthsRefused(name +
                            ": its times do not grow with distance, so its velocity is not "
                            "positive");
    RefractorDelays delays;
    delays.layer = layer;
    delays.method = "delay times";
    delays.velocity = 1.0 / slowness;
    delays.velocityHeld = u.heldSlowness.has_value();
    // As V = 1 / s, an error in s grows by 1 / s^2: slowness 0.25 with error 0.01 gives velocity 4
    // with error 0.16. A held velocity has no unknown and so no covariance to read.
    delays.velocityError =
        delays.velocityHeld
            ? 0.0
            : std::sqrt(variance * cauchy.covarianceDiagonal[u.slowness]) / (slowness * slowness);
    const std::size_t geophones = survey.geophoneX.size();
    delays.delay.resize(geophones);
    delays.delayError.assign(geophones, std::numeric_limits<double>::quiet_NaN());
    delays.picks = perGeophone;
    // Starting values for geophones without picks; the loop below replaces the note of each
    // geophone that has one.
    delays.note.assign(geophones, "no pick of " + name);
    delays.outlierDelay.resize(geophones);
    delays.weighedPicks.assign(geophones, 0);
    const std::vector<GeophoneWeight> weight =
        weightAtGeophones(geophones, picks, weights, residuals);
    for (std::size_t g = 0; g < geophones; ++g) {
        if (perGeophone[g] == 0) continue;
        delays.weighedPicks[g] = weight[g].weighed;
        const auto unknown = static_cast<std::size_t>(u.ofGeophone[g]);
        delays.note[g] = weightNote(perGeophone[g], weight[g]);
        // Its value then comes from the ties between shots and geophones alone, not from a pick.
        if (weight[g].weighed == 0) {
            // Kept apart from delay, which stays unset here with its error NaN, so that a value no
            // weighted pick supports is not taken for a measured one.
            delays.outlierDelay[g] = cauchy.x[unknown];
            continue;
        }
        delays.delay[g] = cauchy.x[unknown];
        // One pick alone says nothing of its own error: never below the fit's residual scale.
        const double floor = weight[g].weighed == 1 ? std::sqrt(variance) : 0.0;
        delays.delayError[g] =
            std::max(std::sqrt(variance * cauchy.covarianceDiagonal[unknown]), floor);
    }
    delays.shotDelay.resize(survey.shotX.size());
    // Puts each shot's delay together from the same terms the system used, so tied and free shots
    // need no separate cases: terms 0.8 and 0.2 on delays of 5 and 10 ms give 6 ms. Shots without
    // picks have no terms and are passed over.
    for (std::size_t s = 0; s < survey.shotX.size(); ++s) {
        if (u.ofShot[s].empty()) continue;
        double delay = 0.0;
        for (const auto& [unknown, coefficient] : u.ofShot[s])
            delay += coefficient * cauchy.x[unknown];
        delays.shotDelay[s] = delay;
    }
    return delays;
}

}  // namespace quentaro
