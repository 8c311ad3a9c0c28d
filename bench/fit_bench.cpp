// The fit's speed and accuracy: a 4-layer fit of 24 geophones, the choice of the layer count,
// and the errors of the recovered models as counters, over tables of random models made from
// the program's own model (fixed seeds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "fit/layer_fit.h"
#include "support/bent_profile.h"
#include "support/synthetic_picks.h"

namespace quentaro {
namespace {

constexpr std::uint32_t surveysPerTable = 16;

std::vector<testing::SyntheticSurvey> surveys(std::int16_t layers, float noise,
                                              const testing::SurveyShape& shape) {
    std::vector<testing::SyntheticSurvey> table;
    for (std::uint32_t seed = 1; seed <= surveysPerTable; ++seed)
        table.push_back(testing::syntheticSurvey(layers, seed, noise, shape));
    return table;
}

FitCandidate fitted(const testing::SyntheticSurvey& survey, std::optional<std::int16_t> layers) {
    FitSetup setup{survey.picks, survey.model, Geometry::classic, layers};
    setup.start.layerVelocity.fill(0.0f);
    const FitOutcome outcome = fitLayers(setup, testing::syntheticBounds);
    return outcome.candidates[outcome.chosen];
}

struct Errors {
    double velocityPercent = 0.0;   // the largest relative velocity error
    double thicknessUnits = 0.0;    // the largest thickness error
    double thicknessPercent = 0.0;  // the same relative to the thickness
    double rms = 0.0;               // the largest RMS misfit, ms
    double rmsOverNoise = 0.0;      // the largest |RMS / noise - 1|
    double wrongCounts = 0.0;       // fits that chose another layer count
};

void addErrors(Errors& errors, const testing::SyntheticSurvey& survey, const FitCandidate& fit) {
    const auto& truth = survey.model;
    const auto n = static_cast<std::size_t>(truth.layerVelocity[4] > 0.0f   ? 4
                                            : truth.layerVelocity[3] > 0.0f ? 3
                                            : truth.layerVelocity[2] > 0.0f ? 2
                                                                            : 1);
    if (static_cast<std::size_t>(fit.layerCount) != n) errors.wrongCounts += 1.0;
    for (std::size_t i = 1; i <= n; ++i)
        errors.velocityPercent =
            std::max(errors.velocityPercent,
                     100.0 * std::fabs(static_cast<double>(fit.parameters.layerVelocity[i] /
                                                           truth.layerVelocity[i]) -
                                       1.0));
    for (std::size_t m = 1; m < n; ++m)
        for (End end : bothEnds) {
            const double error = std::fabs(static_cast<double>(
                fit.parameters.layerThickness[m][end] - truth.layerThickness[m][end]));
            errors.thicknessUnits = std::max(errors.thicknessUnits, error);
            errors.thicknessPercent =
                std::max(errors.thicknessPercent,
                         100.0 * error / static_cast<double>(truth.layerThickness[m][end]));
        }
    errors.rms = std::max(errors.rms, fit.misfit.rms);
    if (survey.noiseRms > 0.0)
        errors.rmsOverNoise =
            std::max(errors.rmsOverNoise, std::fabs(fit.misfit.rms / survey.noiseRms - 1.0));
}

void report(benchmark::State& state, const Errors& errors) {
    state.counters["velocity_error_pct"] = errors.velocityPercent;
    state.counters["thickness_error_units"] = errors.thicknessUnits;
    state.counters["thickness_error_pct"] = errors.thicknessPercent;
    state.counters["rms_ms"] = errors.rms;
    state.counters["rms_off_noise"] = errors.rmsOverNoise;
    state.counters["wrong_layer_counts"] = errors.wrongCounts;
}

// Fits the table's surveys in turn; the counters hold the worst errors over the whole table.
void runTable(benchmark::State& state, const std::vector<testing::SyntheticSurvey>& table,
              std::optional<std::int16_t> layers) {
    Errors errors;
    for (const auto& survey : table) addErrors(errors, survey, fitted(survey, layers));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fitted(table[next], layers));
        next = (next + 1) % table.size();
    }
    report(state, errors);
}

// Noise-free picks: each velocity and thickness within 0.1 % or 0.01 units, RMS under 0.01 ms.
void noiseFreeFit(benchmark::State& state) {
    const auto layers = static_cast<std::int16_t>(state.range(0));
    runTable(state, surveys(layers, 0.0f, testing::shortSpread), layers);
}
BENCHMARK(noiseFreeFit)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// 1 ms of Gaussian noise: RMS within 20 % of the noise, velocities within 5 %.
void noisyFit(benchmark::State& state) {
    const auto layers = static_cast<std::int16_t>(state.range(0));
    runTable(state, surveys(layers, 1.0f, testing::longSpread), layers);
}
BENCHMARK(noisyFit)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// The same noise on the short spreads, whose deep layers arrive first at few geophones with
// little moveout: how far the noise reaches there.
void noisyShortSpreadFit(benchmark::State& state) {
    const auto layers = static_cast<std::int16_t>(state.range(0));
    runTable(state, surveys(layers, 1.0f, testing::shortSpread), layers);
}
BENCHMARK(noisyShortSpreadFit)->DenseRange(3, 4)->Unit(benchmark::kMillisecond);

// --layers auto on 4-layer picks, without and with noise: all four counts are fitted.
void automaticLayerCount(benchmark::State& state) {
    const bool noisy = state.range(0) != 0;
    runTable(state,
             surveys(4, noisy ? 1.0f : 0.0f, noisy ? testing::longSpread : testing::shortSpread),
             std::nullopt);
}
BENCHMARK(automaticLayerCount)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// --layers auto in the exact geometry on 4-layer picks it traced, with 1 ms of noise: every
// start of every count through the Snell's-law tracing.
void exactAutomaticLayerCount(benchmark::State& state) {
    std::vector<FitSetup> table;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        const ModelParameters truth = testing::syntheticSurvey(4, seed).model;
        PickRows picks = testing::picksOfModel(truth, Geometry::exact);
        std::mt19937 random(seed);
        std::normal_distribution<float> noise(0.0f, 1.0f);
        for (PickRow& row : picks)
            for (float* time : {&row.forwardTime, &row.reverseTime})
                if (isPick(*time)) *time = std::max(*time + noise(random), 0.01f);
        FitSetup setup{picks, truth, Geometry::exact, std::nullopt};
        setup.start.layerVelocity.fill(0.0f);
        table.push_back(setup);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fitLayers(table[next], testing::syntheticBounds));
        next = (next + 1) % table.size();
    }
}
BENCHMARK(exactAutomaticLayerCount)->Unit(benchmark::kMillisecond);

// --layers auto on profiles like real ones: 24 geophones over a refractor that bends, 0.2 ms of
// noise and three wild picks; classic (0) and exact (1) geometry.
void bentProfileAutomatic(benchmark::State& state) {
    const Geometry geometry = state.range(0) == 0 ? Geometry::classic : Geometry::exact;
    std::vector<FitSetup> table;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        testing::BentShape shape;
        shape.amplitude = 0.3f * static_cast<float>(seed % 4);
        shape.wild = {{7, endA, 10.0f}, {15, endB, -8.0f}, {20, endA, 12.0f}};
        const testing::BentProfile profile = testing::bentProfile(shape, seed);
        table.push_back(FitSetup{profile.picks, profile.spread, geometry, std::nullopt});
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fitLayers(table[next]));
        next = (next + 1) % table.size();
    }
}
BENCHMARK(bentProfileAutomatic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quentaro
