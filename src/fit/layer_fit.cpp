// A count of layers is fitted from each of a few starts; the refinement with the lowest robust
// cost wins. Its misfit is that of the program's own model of the fitted parameters, never of
// the fit's arithmetic.
#include "fit/layer_fit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "evaluation/model_evaluation.h"
#include "fit/branch_segments.h"
#include "fit/fit_forward_model.h"
#include "fit/intercept_start.h"
#include "fit/least_squares_refinement.h"
#include "model/model_verdict.h"
#include "model/ray_geometry.h"

namespace quentaro {
namespace {

// Residuals below this are the picks' own rounding; no extra layer can improve on them.
constexpr double misfitFloor = 0.01;

struct Branches {
    std::vector<BranchPoint> fromA;
    std::vector<BranchPoint> fromB;
    std::vector<FitPick> picks;
};

Branches branchesOf(const PickRows& rows, double length) {
    Branches branches;
    for (const PickRow& row : rows) {
        const double distance = static_cast<double>(row.distance);
        if (isPick(row.forwardTime)) {
            branches.fromA.push_back({distance, static_cast<double>(row.forwardTime)});
            branches.picks.push_back({distance, true, static_cast<double>(row.forwardTime)});
        }
        if (isPick(row.reverseTime)) {
            branches.fromB.push_back({length - distance, static_cast<double>(row.reverseTime)});
            branches.picks.push_back({distance, false, static_cast<double>(row.reverseTime)});
        }
    }
    const auto byOffset = [](const BranchPoint& a, const BranchPoint& b) {
        return a.offset < b.offset;
    };
    std::sort(branches.fromA.begin(), branches.fromA.end(), byOffset);
    std::sort(branches.fromB.begin(), branches.fromB.end(), byOffset);
    return branches;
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
         {std::pair{&branches.fromA, "forward"}, {&branches.fromB, "reverse"}})
        if (branch->size() < needed)
            return name + " at least " + std::to_string(needed) + " picks from each shot; the " +
                   shot + " shot has " + std::to_string(branch->size());
    return {};
}

std::vector<Segment> segmentsOf(const std::vector<BranchPoint>& points, std::int16_t layers) {
    return splitIntoSegments(points, static_cast<std::size_t>(layers))
        .value_or(std::vector<Segment>{});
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

// The starts tried: the intercept-time start of both shots' segments, the same from each
// shot's segments alone as if the layers were flat (for a shot whose picks miss a layer), and
// the start model when it has this many layers.
std::vector<FitModelValues> startsOf(const Branches& branches, const FitSetup& setup,
                                     std::int16_t layers, double length) {
    const std::vector<Segment> fromA = segmentsOf(branches.fromA, layers);
    const std::vector<Segment> fromB = segmentsOf(branches.fromB, layers);
    std::vector<FitModelValues> starts{interceptTimeStart(fromA, fromB, layers, length)};
    if (layers > 1) {
        starts.push_back(interceptTimeStart(fromA, fromA, layers, length));
        starts.push_back(interceptTimeStart(fromB, fromB, layers, length));
    }
    if (const auto given = valuesOfStart(setup.start, layers, length)) starts.push_back(*given);
    return starts;
}

Refinement bestRefinement(const Branches& branches, const FitSetup& setup, std::int16_t layers,
                          double length, FitForwardModel forward) {
    std::optional<Refinement> best;
    for (const FitModelValues& start : startsOf(branches, setup, layers, length)) {
        Refinement refined = refineModel(branches.picks, start, forward);
        if (!best || refined.robustCost < best->robustCost) best = refined;
    }
    return *best;
}

FitCandidate fitCount(const Branches& branches, const FitSetup& setup, std::int16_t layers,
                      double length, FitForwardModel forward) {
    FitCandidate candidate;
    candidate.layerCount = layers;
    candidate.note = tooFewPicks(layers, branches);
    if (!candidate.note.empty()) return candidate;
    const Refinement refined = bestRefinement(branches, setup, layers, length, forward);
    candidate.parameters = parametersOf(refined.values, setup.start);
    try {
        candidate.model = evaluateModel(candidate.parameters, setup.geometry);
    } catch (const ModelRefused& refused) {
        candidate.note = std::string("the fitted model cannot be computed: ") + refused.what();
        return candidate;
    }
    candidate.misfit = misfitOf(candidate.model, setup.picks);
    const auto count = static_cast<double>(candidate.misfit.counted);
    const double variance =
        std::max(candidate.misfit.rms * candidate.misfit.rms, misfitFloor * misfitFloor);
    candidate.criterion = count * std::log(variance) + (3.0 * layers - 2.0) * std::log(count);
    candidate.fitted = true;
    return candidate;
}

std::size_t bestCandidate(const std::vector<FitCandidate>& candidates) {
    std::size_t best = candidates.size();
    for (std::size_t at = 0; at < candidates.size(); ++at)
        if (candidates[at].fitted &&
            (best == candidates.size() || candidates[at].criterion < candidates[best].criterion))
            best = at;
    return best;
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
    const std::int16_t first = setup.layers.value_or(1);
    const std::int16_t last = setup.layers.value_or(maxLayers);
    for (std::int16_t layers = first; layers <= last; ++layers)
        outcome.candidates.push_back(fitCount(branches, setup, layers, length, forward));
    outcome.chosen = bestCandidate(outcome.candidates);
    if (outcome.chosen == outcome.candidates.size()) {
        const std::string why = outcome.candidates.front().note;
        throw FitRefused(setup.layers ? why : "no layer count could be fitted: " + why);
    }
    return outcome;
}

}  // namespace quentaro
