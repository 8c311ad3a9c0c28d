// A layer's velocity is seen only where its wave comes first: a head wave needs three such
// picks, for its line has a slope and an intercept; the direct wave one, for its line starts
// at the shot. A thickness is seen through the intercepts of the wave below it. Whatever the
// counts allow, a velocity whose standard error exceeds half of it, a thickness whose standard
// error exceeds it, or a velocity the fit drove onto a bound is not determined.
#include "fit/fit_evidence.h"

#include <cmath>

#include "evaluation/model_evaluation.h"
#include "fit/count_search.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

std::string picksText(int count) {
    return count == 0 ? "no pick" : count == 1 ? "1 pick" : std::to_string(count) + " picks";
}

void markNotDetermined(FitCandidate& c, const std::string& name) {
    for (const std::string& known : c.notDetermined)
        if (known == name) return;
    c.notDetermined.push_back(name);
}

void countFirstArrivals(FitCandidate& c) {
    for (const PickResidual& r : c.misfit.residuals)
        if (r.onSpread && r.layer >= 1 && r.layer <= c.layerCount)
            ++c.firstArrivals[static_cast<std::size_t>(r.layer)][r.shot];
}

// The layers whose waves come first at too few picks; the first such layer rejects the model.
void judgeCounts(FitCandidate& c) {
    for (std::size_t i = 1; i <= static_cast<std::size_t>(c.layerCount); ++i) {
        const int seen = c.firstArrivals[i][endA] + c.firstArrivals[i][endB];
        const int needed = i == 1 ? 1 : fewestHeadWavePicks;
        if (seen >= needed) continue;
        const std::string layer = "layer " + std::to_string(i);
        c.warnings.push_back(layer + " is the first arrival at " + picksText(seen) +
                             "; its velocity is not determined");
        if (c.rejection.empty()) c.rejection = c.warnings.back();
        markNotDetermined(c, "V" + std::to_string(i));
        if (i > 1) {
            markNotDetermined(c, "HA" + std::to_string(i - 1));
            markNotDetermined(c, "HB" + std::to_string(i - 1));
        }
    }
}

// A deepest layer whose head wave is drawn from neither shot is no layer of the model. One that
// reaches the spread from one shot only is: that shot's picks show it, and the counts judge it.
void rejectAnUndrawnDeepestWave(FitCandidate& c, Geometry geometry) {
    if (!c.model.waveImpossible[static_cast<std::size_t>(c.layerCount)]) return;
    for (const ImpossibleWave& wave : impossibleWavesOf(c.parameters, geometry, c.model))
        if (wave.layer == c.layerCount) {
            c.rejection = "in the exact geometry the head wave of layer " +
                          std::to_string(wave.layer) + " cannot exist: " + wave.reason;
            return;
        }
}

void markWithWarning(FitCandidate& c, const std::string& name, const std::string& warning) {
    for (const std::string& known : c.notDetermined)
        if (known == name) return;
    markNotDetermined(c, name);
    c.warnings.push_back(warning);
    if (c.rejection.empty()) c.rejection = warning;
}

void judgeBounds(FitCandidate& c, const FitModelValues& values, const VelocityBounds& bounds) {
    for (std::size_t i = 1; i <= static_cast<std::size_t>(c.layerCount); ++i) {
        const bool low = atLowerBound(values.velocity[i], bounds);
        const bool high = atUpperBound(values.velocity[i], bounds);
        if (!low && !high) continue;
        const std::string name = "V" + std::to_string(i);
        c.atBound.push_back(name);
        markWithWarning(
            c, name,
            "the velocity of layer " + std::to_string(i) + " is not determined (at the bound of " +
                plainNumberText(static_cast<float>(low ? bounds.lowest : bounds.highest)) + ")");
    }
}

void judgeErrors(FitCandidate& c) {
    const auto n = static_cast<std::size_t>(c.layerCount);
    const auto& p = c.parameters;
    for (std::size_t i = 1; i <= n; ++i)
        if (c.errors.velocity[i] > 0.5 * static_cast<double>(p.layerVelocity[i]))
            markWithWarning(c, "V" + std::to_string(i),
                            "the velocity of layer " + std::to_string(i) +
                                " is not determined: its standard error exceeds half its value");
    for (std::size_t m = 1; m < n; ++m)
        for (const End end : bothEnds) {
            const double error = end == endA ? c.errors.thicknessA[m] : c.errors.thicknessB[m];
            if (!(error > static_cast<double>(p.layerThickness[m][end]))) continue;
            const std::string at = end == endA ? "A" : "B";
            markWithWarning(c, "H" + at + std::to_string(m),
                            "the thickness of layer " + std::to_string(m) + " at " + at +
                                " is not determined: its standard error exceeds its value");
        }
}

}  // namespace

void addEvidence(FitCandidate& c, const FitModelValues& values, FitForwardModel forward,
                 const VelocityBounds& bounds, Geometry geometry) {
    countFirstArrivals(c);
    std::vector<double> residuals;
    for (const PickResidual& r : c.misfit.residuals)
        if (r.onSpread) residuals.push_back(static_cast<double>(r.residual));
    c.robustScale = robustScaleOf(residuals);
    c.quality = fitQualityOf(residuals);
    // One judgement of each pick: the report's outliers are exactly the picks the standard
    // errors leave out.
    const double beyond = outlierBeyond(residualScaleOf(residuals));
    std::vector<FitPick> kept;
    for (const PickResidual& r : c.misfit.residuals) {
        if (!r.onSpread) continue;
        if (std::fabs(static_cast<double>(r.residual)) > beyond)
            c.outliers.push_back(r);
        else
            kept.push_back(
                {static_cast<double>(r.distance), r.shot == endA, static_cast<double>(r.pickTime)});
    }
    rejectAnUndrawnDeepestWave(c, geometry);
    judgeCounts(c);
    judgeBounds(c, values, bounds);
    c.errors = standardErrorsOf(kept, values, forward, c.robustScale);
    judgeErrors(c);
}

}  // namespace quentaro
