// A layer's velocity is seen only where its wave comes first: a head wave needs three such
// picks, for its line has a slope and an intercept; the direct wave one, for its line starts
// at the shot. A thickness is seen through the intercepts of the wave below it. Whatever the
// counts allow, a value whose standard error exceeds it is no better determined.
#include "fit/fit_evidence.h"

#include <cmath>

#include "evaluation/model_evaluation.h"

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
        if (c.rejection.empty())
            c.rejection = layer + " is the first arrival at " + picksText(seen);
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
            c.offered = false;
            c.rejection = "in the exact geometry the head wave of layer " +
                          std::to_string(wave.layer) + " cannot exist: " + wave.reason;
            return;
        }
}

void judgeErrors(FitCandidate& c) {
    const auto n = static_cast<std::size_t>(c.layerCount);
    const auto check = [&c](double value, double error, const std::string& name,
                            const std::string& words) {
        if (!(error > value)) return;
        for (const std::string& known : c.notDetermined)
            if (known == name) return;
        markNotDetermined(c, name);
        c.warnings.push_back(words + " is not determined: its standard error exceeds its value");
    };
    const auto& p = c.parameters;
    for (std::size_t i = 1; i <= n; ++i)
        check(static_cast<double>(p.layerVelocity[i]), c.errors.velocity[i],
              "V" + std::to_string(i), "the velocity of layer " + std::to_string(i));
    for (std::size_t m = 1; m < n; ++m) {
        check(static_cast<double>(p.layerThickness[m][endA]), c.errors.thicknessA[m],
              "HA" + std::to_string(m), "the thickness of layer " + std::to_string(m) + " at A");
        check(static_cast<double>(p.layerThickness[m][endB]), c.errors.thicknessB[m],
              "HB" + std::to_string(m), "the thickness of layer " + std::to_string(m) + " at B");
    }
}

}  // namespace

void addEvidence(FitCandidate& c, const FitModelValues& values, FitForwardModel forward,
                 double noise, Geometry geometry) {
    countFirstArrivals(c);
    // One judgement of each pick: the report's outliers are exactly the picks the standard
    // errors leave out.
    std::vector<double> residuals;
    std::vector<FitPick> kept;
    const double outlierBeyond = cauchyPerNoise * noise;
    for (const PickResidual& r : c.misfit.residuals) {
        if (!r.onSpread) continue;
        residuals.push_back(static_cast<double>(r.residual));
        if (std::fabs(static_cast<double>(r.residual)) > outlierBeyond)
            c.outliers.push_back(r);
        else
            kept.push_back(
                {static_cast<double>(r.distance), r.shot == endA, static_cast<double>(r.pickTime)});
    }
    c.robustScale = robustScaleOf(residuals);
    rejectAnUndrawnDeepestWave(c, geometry);
    judgeCounts(c);
    const auto counted = static_cast<double>(c.misfit.counted);
    if (static_cast<double>(c.outliers.size()) > mostOutliers * counted && c.offered) {
        c.offered = false;
        c.rejection = std::to_string(c.outliers.size()) + " of " +
                      std::to_string(c.misfit.counted) + " picks are outliers";
    }
    c.errors = standardErrorsOf(kept, values, forward, c.robustScale);
    judgeErrors(c);
}

}  // namespace quentaro
