// A count of layers is fitted from many starts: each judged by its robust loss, the best few
// refined, and the refinement with the lowest robust loss wins; the count below hands its
// solution up with a layer added, so that more layers never fit worse. Every judgement uses one
// noise scale, estimated once from the picks. The misfit is that of the program's own model of
// the fitted parameters, never of the fit's arithmetic.
#include "fit/layer_fit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "evaluation/model_evaluation.h"
#include "fit/fit_evidence.h"
#include "fit/fit_starts.h"
#include "fit/least_squares_refinement.h"
#include "model/model_verdict.h"
#include "model/ray_geometry.h"

namespace quentaro {
namespace {

// Starts refined for each count beside those handed up from the count below.
constexpr std::size_t refinedStarts = 6;
constexpr std::size_t spreadStartCount = 64;
constexpr int quickIterations = 12;
constexpr std::size_t wholeRefinements = 2;

struct Branches {
    ShotBranches shots;
    std::vector<FitPick> picks;
};

Branches branchesOf(const PickRows& rows, double length) {
    Branches branches;
    for (const PickRow& row : rows) {
        const double distance = static_cast<double>(row.distance);
        if (isPick(row.forwardTime)) {
            branches.shots.fromA.push_back({distance, static_cast<double>(row.forwardTime)});
            branches.picks.push_back({distance, true, static_cast<double>(row.forwardTime)});
        }
        if (isPick(row.reverseTime)) {
            branches.shots.fromB.push_back(
                {length - distance, static_cast<double>(row.reverseTime)});
            branches.picks.push_back({distance, false, static_cast<double>(row.reverseTime)});
        }
    }
    const auto byOffset = [](const BranchPoint& a, const BranchPoint& b) {
        return a.offset < b.offset;
    };
    std::stable_sort(branches.shots.fromA.begin(), branches.shots.fromA.end(), byOffset);
    std::stable_sort(branches.shots.fromB.begin(), branches.shots.fromB.end(), byOffset);
    return branches;
}

// The noise of the picks, seen in each pick's distance from the line through its neighbours
// on the same shot: a straight branch leaves only the noise there, scaled so that Gaussian
// noise of one scale gives that scale. A bend or a wild pick moves a few of these, which the
// median does not see.
double noiseOfPicks(const ShotBranches& shots) {
    std::vector<double> deviations;
    for (const auto* points : {&shots.fromA, &shots.fromB})
        for (std::size_t at = 1; at + 1 < points->size(); ++at) {
            const BranchPoint& before = (*points)[at - 1];
            const BranchPoint& middle = (*points)[at];
            const BranchPoint& after = (*points)[at + 1];
            const double span = after.offset - before.offset;
            if (!(span > 0.0)) continue;
            const double b = (middle.offset - before.offset) / span;
            const double a = 1.0 - b;
            const double line = before.time * a + after.time * b;
            deviations.push_back((middle.time - line) / std::sqrt(1.0 + a * a + b * b));
        }
    if (deviations.size() < 3) return 1.0;
    const double scale = robustScaleOf(deviations);
    return std::isfinite(scale) ? std::max(scale, smallestNoise) : 1.0;
}

// The robust loss of the picks for the model; infinite for lines that are not finite.
double judged(const std::vector<FitPick>& picks, const FitModelValues& values,
              FitForwardModel forward, double noise) {
    const FitLines lines = forward(values, FitNeed::arrivals);
    double total = 0.0;
    for (const FitPick& pick : picks) {
        const double time = fitFirstArrival(lines, values.layerCount, pick.fromA, pick.distance,
                                            values.spreadLength)
                                .time;
        if (!std::isfinite(time)) return std::numeric_limits<double>::infinity();
        total += robustLoss(pick.time - time, noise);
    }
    return std::isfinite(total) ? total : std::numeric_limits<double>::infinity();
}

std::string tooFewPicks(std::int16_t layers, const Branches& branches) {
    const std::size_t needed = picksNeeded(layers);
    const std::string name =
        std::to_string(layers) + (layers == 1 ? " layer needs" : " layers need");
    if (layers == 1)
        return branches.picks.size() >= needed
                   ? ""
                   : name + " at least 2 picks; there are " + std::to_string(branches.picks.size());
    for (const auto& [branch, shot] :
         {std::pair{&branches.shots.fromA, "forward"}, {&branches.shots.fromB, "reverse"}})
        if (branch->size() < needed)
            return name + " at least " + std::to_string(needed) + " picks from each shot; the " +
                   shot + " shot has " + std::to_string(branch->size());
    return {};
}

std::optional<FitModelValues> valuesOfStart(const ModelParameters& start, std::int16_t layers,
                                            double length) {
    const ModelVerdict verdict = modelVerdict(start);
    if (verdict.outcome != ModelOutcome::passes || verdict.layerCount != layers)
        return std::nullopt;
    FitModelValues v;
    v.layerCount = layers;
    v.spreadLength = length;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(layers); ++i) {
        v.velocity[i] = static_cast<double>(start.layerVelocity[i]);
        if (i > 1 && v.velocity[i] <= v.velocity[i - 1]) v.velocity[i] = v.velocity[i - 1] * 1.001;
    }
    for (std::size_t m = 1; m < static_cast<std::size_t>(layers); ++m) {
        v.thicknessA[m] = static_cast<double>(start.layerThickness[m][endA]);
        v.thicknessB[m] = static_cast<double>(start.layerThickness[m][endB]);
    }
    return v;
}

float asFloat(double value) {
    return static_cast<float>(std::clamp(value, 0.0, static_cast<double>(FLT_MAX)));
}

// The fitted values as the menu holds them; each velocity stays above the one over it in
// single precision too, and a single layer keeps a thickness so that the model checks pass.
ModelParameters parametersOf(const FitModelValues& v, const ModelParameters& start) {
    ModelParameters p = start;
    p.layerVelocity.fill(0.0f);
    const auto n = static_cast<std::size_t>(v.layerCount);
    for (std::size_t i = 1; i <= n; ++i) {
        p.layerVelocity[i] = asFloat(v.velocity[i]);
        if (i > 1 && p.layerVelocity[i] <= p.layerVelocity[i - 1])
            p.layerVelocity[i] = std::nextafter(p.layerVelocity[i - 1], FLT_MAX);
    }
    if (n > 1) {
        for (auto& perEnd : p.layerThickness) perEnd.fill(0.0f);
        for (std::size_t m = 1; m < n; ++m)
            p.layerThickness[m] = {asFloat(v.thicknessA[m]), asFloat(v.thicknessB[m])};
    } else if (modelVerdict(p).outcome != ModelOutcome::passes) {
        p.layerThickness[1] = {1.0f, 1.0f};
    }
    return p;
}

// Values with their robust loss, judged once.
struct Judged {
    FitModelValues values;
    double cost;
};

Judged judgedOf(const FitModelValues& values, const Branches& branches, FitForwardModel forward,
                double noise) {
    return {values, judged(branches.picks, values, forward, noise)};
}

// The cheapest starts of distinct cost, in order of cost, then of their making.
std::vector<Judged> cheapestStarts(const std::vector<FitModelValues>& starts,
                                   const Branches& branches, FitForwardModel forward,
                                   double noise) {
    std::vector<Judged> judgedStarts;
    for (const FitModelValues& start : starts) {
        Judged j = judgedOf(start, branches, forward, noise);
        if (std::isfinite(j.cost)) judgedStarts.push_back(std::move(j));
    }
    std::stable_sort(judgedStarts.begin(), judgedStarts.end(),
                     [](const Judged& a, const Judged& b) { return a.cost < b.cost; });
    std::vector<Judged> chosen;
    double last = -1.0;
    for (const Judged& j : judgedStarts) {
        if (chosen.size() == refinedStarts) break;
        if (std::fabs(j.cost - last) <= 1e-9 * std::max(1.0, j.cost)) continue;
        chosen.push_back(j);
        last = j.cost;
    }
    return chosen;
}

// The best model of this count: from the starts of the picks, the count below's solution with
// a layer added (kept as it is when no refinement does better), and the user's model.
std::optional<FitModelValues> bestModel(const Branches& branches, const FitSetup& setup,
                                        std::int16_t layers, double length, FitForwardModel forward,
                                        double noise, const std::optional<FitModelValues>& fewer) {
    std::vector<FitModelValues> made = splitStarts(branches.shots, layers, length);
    const std::vector<FitModelValues> spread =
        spreadStarts(branches.shots, layers, length, spreadStartCount);
    made.insert(made.end(), spread.begin(), spread.end());
    const auto judge = [&](const FitModelValues& values) {
        return judgedOf(values, branches, forward, noise);
    };
    std::vector<Judged> starts = cheapestStarts(made, branches, forward, noise);
    std::optional<Judged> best;
    const auto consider = [&best](const Judged& j) {
        if (std::isfinite(j.cost) && (!best || j.cost < best->cost)) best = j;
    };
    if (fewer) {
        // The count below's solution with a layer added, before any other: kept as it is when
        // nothing does better.
        std::vector<Judged> deeper;
        for (const FitModelValues& values : deeperStarts(*fewer)) deeper.push_back(judge(values));
        consider(deeper.front());
        starts.insert(starts.end(), deeper.begin(), deeper.end());
    }
    if (const auto given = valuesOfStart(setup.start, layers, length))
        starts.push_back(judge(*given));
    // A short refinement of every start, then the whole refinement of the best few.
    std::vector<Judged> quick;
    for (const Judged& start : starts) {
        consider(start);
        Judged refined = judge(
            refineModel(branches.picks, start.values, forward, noise, quickIterations).values);
        if (std::isfinite(refined.cost)) quick.push_back(std::move(refined));
    }
    std::stable_sort(quick.begin(), quick.end(),
                     [](const Judged& a, const Judged& b) { return a.cost < b.cost; });
    for (std::size_t at = 0; at < quick.size() && at < wholeRefinements; ++at) {
        consider(quick[at]);
        consider(judge(refineModel(branches.picks, quick[at].values, forward, noise).values));
    }
    if (!best) return std::nullopt;
    return best->values;
}

struct CountFit {
    FitCandidate candidate;
    std::optional<FitModelValues> values;
};

CountFit fitCount(const Branches& branches, const FitSetup& setup, std::int16_t layers,
                  double length, FitForwardModel forward, double noise,
                  const std::optional<FitModelValues>& fewer) {
    CountFit fit;
    FitCandidate& candidate = fit.candidate;
    candidate.layerCount = layers;
    candidate.note = tooFewPicks(layers, branches);
    if (!candidate.note.empty()) return fit;
    fit.values = bestModel(branches, setup, layers, length, forward, noise, fewer);
    if (!fit.values) {
        candidate.note = "no start gives a model that can be computed";
        return fit;
    }
    candidate.parameters = parametersOf(*fit.values, setup.start);
    try {
        candidate.model = evaluateModel(candidate.parameters, setup.geometry);
    } catch (const ModelRefused& refused) {
        candidate.note = std::string("the fitted model cannot be computed: ") + refused.what();
        return fit;
    }
    candidate.misfit = misfitOf(candidate.model, setup.picks);
    double loss = 0.0;
    for (const PickResidual& r : candidate.misfit.residuals)
        if (r.onSpread) loss += robustLoss(static_cast<double>(r.residual), noise);
    const auto count = static_cast<double>(candidate.misfit.counted);
    candidate.criterion = loss + (3.0 * layers - 2.0) * std::log(count);
    candidate.fitted = true;
    addEvidence(candidate, *fit.values, forward, noise, setup.geometry);
    return fit;
}

std::string countName(std::int16_t layers) {
    return std::to_string(layers) + (layers == 1 ? " layer" : " layers");
}

// The candidate taken: the one asked for, or of those whose every layer the picks see and that
// explain the picks, the lowest criterion. Each other candidate says why it was not taken.
std::size_t chooseCandidate(std::vector<FitCandidate>& candidates, bool asked) {
    std::size_t best = candidates.size();
    for (std::size_t at = 0; at < candidates.size(); ++at) {
        const FitCandidate& c = candidates[at];
        if (!c.fitted || (!asked && !c.rejection.empty())) continue;
        if (best == candidates.size() || c.criterion < candidates[best].criterion) best = at;
    }
    for (std::size_t at = 0; at < candidates.size(); ++at) {
        FitCandidate& c = candidates[at];
        c.taken = at == best;
        if (c.taken) continue;
        if (!c.fitted)
            c.why = c.note;
        else if (!c.rejection.empty())
            c.why = c.rejection;
        else
            c.why = "a higher criterion than " + countName(candidates[best].layerCount);
    }
    return best;
}

std::string refusalOf(const std::vector<FitCandidate>& candidates, bool asked) {
    if (asked) {
        const FitCandidate& c = candidates.front();
        if (!c.fitted) return c.note;
        const bool unexplained = static_cast<double>(c.outliers.size()) >
                                 mostOutliers * static_cast<double>(c.misfit.counted);
        return "the model of " + countName(c.layerCount) +
               (unexplained ? " does not explain the picks: " : " is not offered: ") + c.rejection;
    }
    std::string why = "no layer count explains the picks:";
    for (const FitCandidate& c : candidates)
        why += (&c == &candidates.front() ? " " : "; ") + countName(c.layerCount) + ": " +
               (c.fitted ? c.rejection : c.note);
    return why;
}

}  // namespace

std::size_t picksNeeded(std::int16_t layers) {
    return layers == 1 ? 2 : 2 * static_cast<std::size_t>(layers);
}

FitOutcome fitLayers(const FitSetup& setup) {
    checkPicksOnSpread(setup.picks, setup.start);
    const FitForwardModel forward = fitForwardModelFor(setup.geometry);
    const auto length =
        static_cast<double>(spreadLengthOf(setup.start, ErrorLocation::rayGeometry));
    const Branches branches = branchesOf(setup.picks, length);
    FitOutcome outcome;
    outcome.noise = noiseOfPicks(branches.shots);
    const std::int16_t first = setup.layers.value_or(1);
    const std::int16_t last = setup.layers.value_or(maxLayers);
    std::optional<FitModelValues> fewer;
    for (std::int16_t layers = 1; layers <= last; ++layers) {
        CountFit fit = fitCount(branches, setup, layers, length, forward, outcome.noise, fewer);
        fewer = fit.values;
        if (layers >= first) outcome.candidates.push_back(std::move(fit.candidate));
    }
    const bool asked = setup.layers.has_value();
    outcome.chosen = chooseCandidate(outcome.candidates, asked);
    if (outcome.chosen == outcome.candidates.size() || !outcome.candidates[outcome.chosen].offered)
        throw FitRefused(refusalOf(outcome.candidates, asked));
    return outcome;
}

}  // namespace quentaro
