// Starts are judged and refined briefly, the best few refined fully, and the winner refined once
// more without its outliers, which then weigh nothing. Every judgement is the fit quality: the
// misfit of the picks by the model's own residual scale, so that a real refractor that bends
// leaves no ordinary pick called an outlier.
#include "fit/count_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

double outlierBoundOf(const std::vector<double>& residuals) {
    return outlierBeyond(residualScaleOf(residuals));
}

bool byQuality(const Judged& a, const Judged& b) {
    return a.quality < b.quality;
}

struct Starts {
    std::vector<FitModelValues> models;
    std::optional<FitModelValues> fewerAsItIs;  // the count below's, a layer added, unrefined
};

// The search of one count: its starts, their refinement, and the last refinement without the
// outliers, every model judged by its fit quality.
class Search {
  public:
    Search(const std::vector<FitPick>& picks, std::int16_t layers, double length,
           FitForwardModel forward, const VelocityBounds& bounds)
        : picks_(picks), layers_(layers), length_(length), forward_(forward), bounds_(bounds) {}

    Judged judge(const FitModelValues& values) const {
        return {values, fitQualityOf(residualsOf(picks_, values, forward_))};
    }

    // The first of the models that fit best, as they are.
    Judged bestOf(const std::vector<FitModelValues>& models) const {
        Judged best = judge(models.front());
        for (std::size_t at = 1; at < models.size(); ++at) {
            Judged next = judge(models[at]);
            if (next.quality < best.quality) best = std::move(next);
        }
        return best;
    }

    Starts starts(const CountStarts& extra) const {
        const ShotBranches shots = branchesOf(picks_, length_);
        Starts made;
        for (const std::vector<FitModelValues>& group :
             lineStarts(shots, layers_, length_, forward_, bounds_, lineStartCount, outlierBoundOf))
            made.models.push_back(bestOf(group).values);
        std::vector<Judged> spread;
        for (const FitModelValues& values :
             spreadStarts(shots, layers_, length_, bounds_, spreadStartCount))
            spread.push_back(judge(values));
        std::stable_sort(spread.begin(), spread.end(), byQuality);
        for (std::size_t at = 0; at < spread.size() && at < refinedSpreadStarts; ++at)
            made.models.push_back(spread[at].values);
        if (extra.fewer)
            for (const FitModelValues& deeper : deeperStarts(*extra.fewer)) {
                made.models.push_back(withinBounds(deeper, bounds_));
                if (!made.fewerAsItIs) made.fewerAsItIs = made.models.back();
            }
        if (extra.given) made.models.push_back(withinBounds(*extra.given, bounds_));
        return made;
    }

    // Every start as it is and briefly refined, the best few refined fully; best first.
    std::vector<Judged> refined(const std::vector<FitModelValues>& starts) const {
        std::vector<Judged> candidates;
        std::vector<Judged> quick;
        for (const FitModelValues& start : starts) {
            candidates.push_back(judge(start));
            quick.push_back(
                judge(refineModel(picks_, start, forward_, bounds_, quickIterations, 1).values));
        }
        std::stable_sort(quick.begin(), quick.end(), byQuality);
        for (std::size_t at = 0; at < quick.size(); ++at) {
            candidates.push_back(quick[at]);
            if (at < wholeRefinements)
                candidates.push_back(
                    judge(refineModel(picks_, quick[at].values, forward_, bounds_).values));
        }
        std::stable_sort(candidates.begin(), candidates.end(), byQuality);
        return candidates;
    }

    // The model refined once more with its outliers left out, where that fits better.
    Judged withoutOutliers(const Judged& best) const {
        const std::vector<double> residuals = residualsOf(picks_, best.values, forward_);
        const double beyond = outlierBeyond(residualScaleOf(residuals));
        std::vector<FitPick> kept;
        for (std::size_t k = 0; k < picks_.size(); ++k)
            if (std::fabs(residuals[k]) <= beyond) kept.push_back(picks_[k]);
        if (kept.size() == picks_.size()) return best;
        const Judged refined = judge(refineModel(kept, best.values, forward_, bounds_).values);
        return refined.quality <= best.quality ? refined : best;
    }

  private:
    const std::vector<FitPick>& picks_;
    std::int16_t layers_;
    double length_;
    FitForwardModel forward_;
    VelocityBounds bounds_;
};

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
    const Search search{picks, layers, spreadLength, forward, bounds};
    const Starts starts = search.starts(extra);
    std::vector<Judged> candidates = search.refined(starts.models);
    if (candidates.empty() || !std::isfinite(candidates.front().quality)) return {};
    const Judged best = search.withoutOutliers(candidates.front());
    std::vector<FitModelValues> models{best.values};
    double last = best.quality;
    for (const Judged& c : candidates) {
        if (models.size() > runnersUp) break;
        if (!std::isfinite(c.quality) || c.quality <= last * (1.0 + 1e-9)) continue;
        models.push_back(c.values);
        last = c.quality;
    }
    if (starts.fewerAsItIs) models.push_back(*starts.fewerAsItIs);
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
