// Starts are judged and refined briefly, the best few refined fully, and the winner refined once
// more without its outliers, which then weigh nothing. Every judgement is the fit quality: the
// misfit of the picks by the model's own residual scale, so that a real refractor that bends
// leaves no ordinary pick called an outlier.
#include "fit/count_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "evaluation/robust_scale.h"
#include "fit/fit_starts.h"
#include "fit/line_inversion.h"

namespace quentaro {
namespace {

// Line sets inverted and refined for each count, beside the other starts.
constexpr std::size_t lineStartCount = 6;
constexpr int quickIterations = 15;
constexpr std::size_t wholeRefinements = 2;
// Models spread over the velocities and depths the picks allow, judged as they are; the best
// few are refined beside the others.
constexpr std::size_t spreadStartCount = 64;
constexpr std::size_t refinedSpreadStarts = 2;
// Models handed on beside the best, for the program's own single-precision model to judge.
constexpr std::size_t runnersUp = 2;

struct Judged {
    FitModelValues values;
    double quality;
};

ShotBranches branchesOf(const std::vector<FitPick>& picks, double length) {
    ShotBranches branches;
    for (const FitPick& pick : picks) {
        if (pick.fromA)
            branches.fromA.push_back({pick.distance, pick.time});
        else
            branches.fromB.push_back({length - pick.distance, pick.time});
    }
    const auto byOffset = [](const BranchPoint& a, const BranchPoint& b) {
        return a.offset < b.offset;
    };
    std::stable_sort(branches.fromA.begin(), branches.fromA.end(), byOffset);
    std::stable_sort(branches.fromB.begin(), branches.fromB.end(), byOffset);
    return branches;
}

bool byQuality(const Judged& a, const Judged& b) {
    return a.quality < b.quality;
}

std::vector<FitPick> withoutOutliers(const std::vector<FitPick>& picks,
                                     const std::vector<double>& residuals) {
    const double beyond = outlierBeyond(residualScaleOf(residuals));
    std::vector<FitPick> kept;
    for (std::size_t k = 0; k < picks.size(); ++k)
        if (std::fabs(residuals[k]) <= beyond) kept.push_back(picks[k]);
    return kept;
}

}  // namespace

double residualScaleOf(const std::vector<double>& residuals) {
    const double scale = robustScaleOf(residuals);
    return std::isfinite(scale) ? std::max(scale, smallestScale) : 1.0;
}

double outlierBeyond(double scale) {
    return std::max(outlierScales * scale, smallestOutlier);
}

double fitQualityOf(const std::vector<double>& residuals) {
    if (residuals.empty()) return 0.0;
    const double beyond = outlierBeyond(residualScaleOf(residuals));
    double squares = 0.0;
    for (const double r : residuals) {
        if (!std::isfinite(r)) return std::numeric_limits<double>::infinity();
        squares += std::min(r * r, beyond * beyond);
    }
    return std::sqrt(squares / static_cast<double>(residuals.size()));
}

std::vector<FitModelValues> bestModelsOfCount(const std::vector<FitPick>& picks,
                                              std::int16_t layers, double spreadLength,
                                              FitForwardModel forward, const VelocityBounds& bounds,
                                              const CountStarts& extra) {
    const auto judge = [&](const FitModelValues& values) {
        return Judged{values, fitQualityOf(residualsOf(picks, values, forward))};
    };
    const ShotBranches shots = branchesOf(picks, spreadLength);
    std::vector<FitModelValues> starts =
        lineStarts(shots, layers, spreadLength, forward, bounds, lineStartCount);
    std::vector<Judged> spread;
    for (const FitModelValues& values :
         spreadStarts(shots, layers, spreadLength, bounds, spreadStartCount))
        spread.push_back(judge(values));
    std::stable_sort(spread.begin(), spread.end(), byQuality);
    for (std::size_t at = 0; at < spread.size() && at < refinedSpreadStarts; ++at)
        starts.push_back(spread[at].values);
    std::optional<FitModelValues> fewerAsItIs;
    if (extra.fewer)
        for (const FitModelValues& deeper : deeperStarts(*extra.fewer)) {
            starts.push_back(withinBounds(deeper, bounds));
            if (!fewerAsItIs) fewerAsItIs = starts.back();
        }
    if (extra.given) starts.push_back(withinBounds(*extra.given, bounds));
    std::vector<Judged> candidates;
    std::vector<Judged> quick;
    for (const FitModelValues& start : starts) {
        candidates.push_back(judge(start));
        quick.push_back(
            judge(refineModel(picks, start, forward, bounds, quickIterations, 1).values));
    }
    std::stable_sort(quick.begin(), quick.end(), byQuality);
    for (std::size_t at = 0; at < quick.size(); ++at) {
        candidates.push_back(quick[at]);
        if (at < wholeRefinements)
            candidates.push_back(
                judge(refineModel(picks, quick[at].values, forward, bounds).values));
    }
    std::stable_sort(candidates.begin(), candidates.end(), byQuality);
    if (candidates.empty() || !std::isfinite(candidates.front().quality)) return {};
    Judged best = candidates.front();
    const std::vector<FitPick> kept =
        withoutOutliers(picks, residualsOf(picks, best.values, forward));
    if (kept.size() < picks.size()) {
        const Judged refined = judge(refineModel(kept, best.values, forward, bounds).values);
        if (refined.quality <= best.quality) best = refined;
    }
    std::vector<FitModelValues> models{best.values};
    double last = best.quality;
    for (const Judged& c : candidates) {
        if (models.size() > runnersUp) break;
        if (!std::isfinite(c.quality) || c.quality <= last * (1.0 + 1e-9)) continue;
        models.push_back(c.values);
        last = c.quality;
    }
    if (fewerAsItIs) models.push_back(*fewerAsItIs);
    return models;
}

std::optional<FitModelValues> bestModelOfCount(const std::vector<FitPick>& picks,
                                               std::int16_t layers, double spreadLength,
                                               FitForwardModel forward,
                                               const VelocityBounds& bounds,
                                               const CountStarts& extra) {
    const std::vector<FitModelValues> models =
        bestModelsOfCount(picks, layers, spreadLength, forward, bounds, extra);
    if (models.empty()) return std::nullopt;
    return models.front();
}

}  // namespace quentaro
