// Each count is fitted by the search of its lines, the count below handing its model up with a
// layer added, so that more layers never fit worse. The misfit is that of the program's own
// model of the fitted parameters, never of the fit's arithmetic; its scale is the fit's own, and
// the scatter of the picks about their neighbours only says, in the report, whether the model
// explains them to their noise.
#include "fit/layer_fit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "evaluation/model_evaluation.h"
#include "evaluation/robust_scale.h"
#include "fit/count_search.h"
#include "fit/fit_evidence.h"
#include "fit/shot_splits.h"
#include "model/model_verdict.h"
#include "model/ray_geometry.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

struct FitPicks {
    std::vector<FitPick> all;
    std::size_t fromA = 0;
    std::size_t fromB = 0;
};

FitPicks fitPicksOf(const PickRows& rows) {
    FitPicks picks;
    for (const PickRow& row : rows) {
        const double distance = static_cast<double>(row.distance);
        if (isPick(row.forwardTime)) {
            picks.all.push_back({distance, true, static_cast<double>(row.forwardTime)});
            ++picks.fromA;
        }
        if (isPick(row.reverseTime)) {
            picks.all.push_back({distance, false, static_cast<double>(row.reverseTime)});
            ++picks.fromB;
        }
    }
    return picks;
}

// Each pick's distance from the line through its neighbours on the same shot: a straight branch
// leaves only the noise there, scaled so that Gaussian noise of one scale gives that scale.
double scatterOfPicks(const PickRows& rows) {
    std::vector<double> deviations;
    for (const End shot : bothEnds) {
        std::vector<BranchPoint> points;
        for (const PickRow& row : rows) {
            const float time = shot == endA ? row.forwardTime : row.reverseTime;
            if (isPick(time))
                points.push_back({static_cast<double>(row.distance), static_cast<double>(time)});
        }
        std::stable_sort(
            points.begin(), points.end(),
            [](const BranchPoint& a, const BranchPoint& b) { return a.offset < b.offset; });
        for (std::size_t at = 1; at + 1 < points.size(); ++at) {
            const BranchPoint& before = points[at - 1];
            const BranchPoint& after = points[at + 1];
            const double span = after.offset - before.offset;
            if (!(span > 0.0)) continue;
            const double b = (points[at].offset - before.offset) / span;
            const double a = 1.0 - b;
            const double line = before.time * a + after.time * b;
            deviations.push_back((points[at].time - line) / std::sqrt(1.0 + a * a + b * b));
        }
    }
    return deviations.size() < 3 ? 0.0 : robustScaleOf(deviations);
}

std::string tooFewPicks(std::int16_t layers, const FitPicks& picks) {
    const std::size_t needed = picksNeeded(layers);
    const std::string name =
        std::to_string(layers) + (layers == 1 ? " layer needs" : " layers need");
    if (layers == 1)
        return picks.all.size() >= needed
                   ? ""
                   : name + " at least 2 picks; there are " + std::to_string(picks.all.size());
    for (const auto& [count, shot] : {std::pair{picks.fromA, "forward"}, {picks.fromB, "reverse"}})
        if (count < needed)
            return name + " at least " + std::to_string(needed) + " picks from each shot; the " +
                   shot + " shot has " + std::to_string(count);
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
    for (std::size_t i = 1; i <= static_cast<std::size_t>(layers); ++i)
        v.velocity[i] = static_cast<double>(start.layerVelocity[i]);
    for (std::size_t m = 1; m < static_cast<std::size_t>(layers); ++m) {
        v.thicknessA[m] = static_cast<double>(start.layerThickness[m][endA]);
        v.thicknessB[m] = static_cast<double>(start.layerThickness[m][endB]);
    }
    return v;
}

// Clamped before the cast, since converting a double beyond the range of float is undefined
// behaviour.
float asFloat(double value) {
    return static_cast<float>(std::clamp(value, 0.0, static_cast<double>(FLT_MAX)));
}

// The fitted values as the menu holds them: each velocity within the bounds and above the one
// over it in single precision too (the deepest first held at the upper bound, so that those
// above give way), and a single layer keeps a thickness so that the model checks pass.
ModelParameters parametersOf(const FitModelValues& v, const ModelParameters& start,
                             const VelocityBounds& bounds) {
    ModelParameters p = start;
    p.layerVelocity.fill(0.0f);
    const auto n = static_cast<std::size_t>(v.layerCount);
    const auto lowest = std::nextafter(static_cast<float>(bounds.lowest), FLT_MAX);
    const auto highest = std::nextafter(static_cast<float>(bounds.highest), 0.0f);
    for (std::size_t i = 1; i <= n; ++i) {
        p.layerVelocity[i] = std::clamp(asFloat(v.velocity[i]), lowest, highest);
        if (i > 1 && p.layerVelocity[i] <= p.layerVelocity[i - 1])
            p.layerVelocity[i] = std::nextafter(p.layerVelocity[i - 1], FLT_MAX);
    }
    for (std::size_t i = n; i >= 1 && p.layerVelocity[i] > highest; --i)
        p.layerVelocity[i] = i == n ? highest : std::nextafter(p.layerVelocity[i + 1], 0.0f);
    if (n > 1) {
        for (auto& perEnd : p.layerThickness) perEnd.fill(0.0f);
        for (std::size_t m = 1; m < n; ++m)
            p.layerThickness[m] = {asFloat(v.thicknessA[m]), asFloat(v.thicknessB[m])};
    } else if (modelVerdict(p).outcome != ModelOutcome::passes) {
        p.layerThickness[1] = {1.0f, 1.0f};
    }
    return p;
}

struct CountFit {
    FitCandidate candidate;
    std::optional<FitModelValues> values;
};

// A fitted model as the program holds and computes it, with its fit quality by the program's
// own residuals; nothing when the program cannot compute it.
struct ProgramModel {
    FitModelValues values;
    ModelParameters parameters;
    LayerModel model;
    Misfit misfit;
    double quality;
};

std::optional<ProgramModel> programModelOf(const FitModelValues& values, const FitSetup& setup,
                                           const VelocityBounds& bounds, std::string& refusal) {
    ProgramModel made{values, parametersOf(values, setup.start, bounds), {}, {}, 0.0};
    try {
        made.model = evaluateModel(made.parameters, setup.geometry);
    } catch (const ModelRefused& refused) {
        refusal = std::string("the fitted model cannot be computed: ") + refused.what();
        return std::nullopt;
    }
    made.misfit = misfitOf(made.model, setup.picks);
    std::vector<double> residuals;
    for (const PickResidual& r : made.misfit.residuals)
        if (r.onSpread) residuals.push_back(static_cast<double>(r.residual));
    made.quality = fitQualityOf(residuals);
    return made;
}

CountFit fitCount(const FitPicks& picks, const FitSetup& setup, const VelocityBounds& bounds,
                  std::int16_t layers, double length, FitForwardModel forward,
                  const std::optional<FitModelValues>& fewer) {
    CountFit fit;
    FitCandidate& candidate = fit.candidate;
    candidate.layerCount = layers;
    candidate.note = tooFewPicks(layers, picks);
    if (!candidate.note.empty()) return fit;
    std::optional<ProgramModel> best;
    std::string refusal = "no start gives a model that can be computed";
    for (const FitModelValues& values :
         bestModelsOfCount(picks.all, layers, length, forward, bounds,
                           {fewer, valuesOfStart(setup.start, layers, length)}))
        if (auto made = programModelOf(values, setup, bounds, refusal))
            if (!best || made->quality < best->quality) best = std::move(made);
    if (!best) {
        candidate.note = refusal;
        return fit;
    }
    fit.values = best->values;
    candidate.parameters = best->parameters;
    candidate.model = best->model;
    candidate.misfit = best->misfit;
    candidate.fitted = true;
    addEvidence(candidate, *fit.values, forward, bounds, setup.geometry);
    const auto count = static_cast<double>(std::max<std::size_t>(candidate.misfit.counted, 1));
    const double quality = std::max(candidate.quality, smallestQuality);
    candidate.criterion =
        count * std::log(quality * quality) + (3.0 * layers - 2.0) * std::log(count);
    return fit;
}

std::string countName(std::int16_t layers) {
    return std::to_string(layers) + (layers == 1 ? " layer" : " layers");
}

double timeSpanOf(const std::vector<FitPick>& picks) {
    double earliest = std::numeric_limits<double>::infinity();
    double latest = 0.0;
    for (const FitPick& pick : picks) {
        earliest = std::min(earliest, pick.time);
        latest = std::max(latest, pick.time);
    }
    return latest > earliest ? latest - earliest : 0.0;
}

// A count explains the picks when it leaves at most a quarter of them outliers and a residual
// scale within a tenth of their span in time.
bool explains(const FitCandidate& c, double span) {
    return c.fitted &&
           static_cast<double>(c.outliers.size()) <=
               mostOutliers * static_cast<double>(c.misfit.counted) &&
           c.robustScale <= largestScaleOfSpan * span;
}

// The candidate taken: the one asked for, or the lowest criterion of those whose every value
// the picks determine, the fewest layers fitted standing in when none does; of those that
// explain the picks where any does. Each other candidate says why it was not taken.
std::size_t chooseCandidate(std::vector<FitCandidate>& candidates, bool asked, double span) {
    const bool anyExplains =
        std::any_of(candidates.begin(), candidates.end(),
                    [span](const FitCandidate& c) { return explains(c, span); });
    std::size_t best = candidates.size();
    for (std::size_t at = 0; at < candidates.size(); ++at) {
        const FitCandidate& c = candidates[at];
        if (!c.fitted || (!asked && anyExplains && !explains(c, span))) continue;
        if (best == candidates.size()) {
            best = at;
            continue;
        }
        if (!asked && c.rejection.empty() && c.criterion < candidates[best].criterion) best = at;
    }
    for (std::size_t at = 0; at < candidates.size(); ++at) {
        FitCandidate& c = candidates[at];
        c.taken = at == best;
        if (c.taken) continue;
        if (!c.fitted)
            c.why = c.note;
        else if (!asked && anyExplains && !explains(c, span))
            c.why = "does not explain the picks";
        else if (!c.rejection.empty())
            c.why = c.rejection;
        else
            c.why = "a higher criterion than " + countName(candidates[best].layerCount);
    }
    return best;
}

// Why no count explains the picks, when none does: each count leaves over a quarter of them
// outliers, or a residual scale over a tenth of the picks' span in time.
std::string unexplainedOf(const std::vector<FitCandidate>& candidates, double span) {
    if (std::any_of(candidates.begin(), candidates.end(),
                    [span](const FitCandidate& c) { return explains(c, span); }))
        return {};
    std::string why = "no layer count explains the picks:";
    for (const FitCandidate& c : candidates) {
        why += (&c == &candidates.front() ? " " : "; ") + countName(c.layerCount) + ": ";
        if (!c.fitted)
            why += c.note;
        else if (c.robustScale > largestScaleOfSpan * span)
            why += "residual scale " + plainNumberText(static_cast<float>(c.robustScale)) +
                   " ms, over a tenth of the picks' span in time";
        else
            why += std::to_string(c.outliers.size()) + " of " + std::to_string(c.misfit.counted) +
                   " picks are outliers";
    }
    return why;
}

}  // namespace

// Two points fix the slope and intercept of one line, and each layer has its own line.
std::size_t picksNeeded(std::int16_t layers) {
    return layers == 1 ? 2 : 2 * static_cast<std::size_t>(layers);
}

FitOutcome fitLayers(const FitSetup& setup, const VelocityBounds& bounds) {
    checkPicksOnSpread(setup.picks, setup.start);
    const FitForwardModel forward = fitForwardModelFor(setup.geometry);
    const auto length =
        static_cast<double>(spreadLengthOf(setup.start, ErrorLocation::rayGeometry));
    const FitPicks picks = fitPicksOf(setup.picks);
    FitOutcome outcome;
    outcome.scatter = scatterOfPicks(setup.picks);
    const std::int16_t first = setup.layers.value_or(1);
    const std::int16_t last = setup.layers.value_or(maxLayers);
    std::optional<FitModelValues> fewer;
    for (std::int16_t layers = 1; layers <= last; ++layers) {
        CountFit fit = fitCount(picks, setup, bounds, layers, length, forward, fewer);
        fewer = fit.values;
        if (layers >= first) outcome.candidates.push_back(std::move(fit.candidate));
    }
    const bool asked = setup.layers.has_value();
    const double span = timeSpanOf(picks.all);
    outcome.chosen = chooseCandidate(outcome.candidates, asked, span);
    if (outcome.chosen == outcome.candidates.size())
        throw FitRefused(asked
                             ? outcome.candidates.front().note
                             : "no layer count can be fitted: " + outcome.candidates.front().note);
    if (!asked) outcome.unexplained = unexplainedOf(outcome.candidates, span);
    return outcome;
}

}  // namespace quentaro
