// Random models drawn until every layer shows as a first arrival from both shots; the picks are
// the single-precision model's first arrivals written and read as a pick file would.
#include "support/synthetic_picks.h"

#include <array>
#include <cmath>

#include "evaluation/first_arrivals.h"
#include "evaluation/model_evaluation.h"
#include "exchange/pick_file_bytes.h"
#include "text/number_text.h"

namespace quentaro::testing {
namespace {

float stored(float value) {
    return readTypedNumber(plainNumberText(value));
}

// The flat thickness of layer k - 1 that puts layer k's intercept time at `intercept`, given
// the thicknesses above it.
float flatThickness(const ModelParameters& p, std::size_t k, float intercept) {
    const auto& v = p.layerVelocity;
    float delay = intercept;
    for (std::size_t m = 1; m + 1 < k; ++m) {
        const float sine = v[m] / v[k];
        delay -= 2.0f * p.layerThickness[m][endA] * std::sqrt(1.0f - sine * sine) / v[m];
    }
    const float sine = v[k - 1] / v[k];
    return delay * v[k - 1] / (2.0f * std::sqrt(1.0f - sine * sine));
}

// Velocities rising downward; each interface placed so that, were the layers flat, the deeper
// wave would overtake at a chosen geophone, spreading the crossovers along the spread; then the
// two ends are made to differ, so that the interfaces dip either way.
ModelParameters randomModel(std::int16_t layers, std::mt19937& random, const SurveyShape& shape) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    ModelParameters p;
    setGeophoneCount(p, 24.0f);
    p.geophoneSpacing = stored(shape.smallestSpacing +
                               (shape.largestSpacing - shape.smallestSpacing) * unit(random));
    p.layerVelocity[1] = stored(0.3f + 0.5f * unit(random));
    for (std::size_t i = 2; i <= static_cast<std::size_t>(layers); ++i)
        p.layerVelocity[i] =
            stored(p.layerVelocity[i - 1] *
                   (shape.smallestRise + (shape.largestRise - shape.smallestRise) * unit(random)));
    const float part = 23.0f / static_cast<float>(layers);
    float intercept = 0.0f;
    for (std::size_t k = 2; k <= static_cast<std::size_t>(layers); ++k) {
        const float crossover =
            p.geophoneSpacing * part * (static_cast<float>(k) - 1.15f + 0.3f * unit(random));
        const auto& v = p.layerVelocity;
        intercept += crossover * (1.0f / v[k - 1] - 1.0f / v[k]);
        const float flat = flatThickness(p, k, intercept);
        p.layerThickness[k - 1] = {flat, flat};
    }
    for (std::size_t m = 1; m < static_cast<std::size_t>(layers); ++m)
        for (End end : bothEnds)
            p.layerThickness[m][end] =
                stored(p.layerThickness[m][end] * (0.8f + 0.4f * unit(random)));
    if (layers == 1) p.layerThickness[1] = {1.0f, 1.0f};
    return p;
}

}  // namespace

PickRows picksOfModel(const ModelParameters& model, Geometry geometry) {
    const LayerModel layers = evaluateModel(model, geometry);
    PickRows picks;
    for (int geophone = 0; geophone < static_cast<int>(model.geophoneCount); ++geophone) {
        const float x = static_cast<float>(geophone) * model.geophoneSpacing;
        picks.push_back({x, stored(firstArrival(layers, endA, x).time),
                         stored(firstArrival(layers, endB, x).time)});
    }
    return picks;
}

int fewestFirstArrivals(const ModelParameters& model, Geometry geometry) {
    const LayerModel layers = evaluateModel(model, geometry);
    std::array<std::array<int, 2>, 5> seen{};
    for (int geophone = 1; geophone + 1 < static_cast<int>(model.geophoneCount); ++geophone) {
        const float x = static_cast<float>(geophone) * model.geophoneSpacing;
        for (End shot : bothEnds)
            ++seen[static_cast<std::size_t>(firstArrival(layers, shot, x).layer)][shot];
    }
    int fewest = 1000;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(layers.layerCount); ++i)
        for (End shot : bothEnds) fewest = std::min(fewest, seen[i][shot]);
    return fewest;
}

SyntheticSurvey syntheticSurvey(std::int16_t layers, std::uint32_t seed, float noise,
                                const SurveyShape& shape, Geometry geometry) {
    std::mt19937 random(seed);
    ModelParameters model = randomModel(layers, random, shape);
    while (fewestFirstArrivals(model, geometry) < 3) model = randomModel(layers, random, shape);
    SyntheticSurvey survey{model, picksOfModel(model, geometry)};
    std::normal_distribution<float> error(0.0f, noise);
    if (noise <= 0.0f) return survey;
    double squares = 0.0;
    int count = 0;
    for (PickRow& pick : survey.picks)
        for (float* time : {&pick.forwardTime, &pick.reverseTime}) {
            if (!isPick(*time)) continue;
            const float noisy = stored(*time + error(random));
            squares += static_cast<double>((noisy - *time) * (noisy - *time));
            ++count;
            *time = noisy;
        }
    survey.noiseRms = std::sqrt(squares / count);
    return survey;
}

std::string pickFileBytesOf(const PickRows& rows) {
    PickTable table;
    table.pickCount = static_cast<std::int16_t>(rows.size());
    for (std::size_t row = 1; row <= rows.size(); ++row) table.rows[row] = rows[row - 1];
    return pickFileBytes(table);
}

}  // namespace quentaro::testing
