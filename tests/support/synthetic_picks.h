// Picks made from the program's own model for the fit's tests and benchmarks: random layered
// models whose every layer is the first arrival at three or more geophones from each shot, with
// optional Gaussian noise, all from a fixed seed.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "evaluation/pick_rows.h"
#include "fit/velocity_bounds.h"
#include "model/model_geometry.h"
#include "state/program_state.h"

namespace quentaro::testing {

struct SyntheticSurvey {
    ModelParameters model;  // the true model
    PickRows picks;         // the first arrival at every geophone, as a pick file holds it
    double noiseRms = 0.0;  // ms, of the errors actually added
};

// The ranges a random model is drawn from.
struct SurveyShape {
    float smallestSpacing;
    float largestSpacing;
    float smallestRise;  // of each velocity over the one above
    float largestRise;
};

// Geophones 5 to 15 apart, velocities rising 1.8 to 3 times per layer.
constexpr SurveyShape shortSpread{5.0f, 15.0f, 1.8f, 3.0f};
// Geophones 20 to 30 apart, velocities rising 1.5 to 2 times: every layer's arrivals move out
// by many milliseconds across the geophones where it comes first, so that 1 ms of noise leaves
// its velocity within a few per cent.
constexpr SurveyShape longSpread{20.0f, 30.0f, 1.5f, 2.0f};

// The velocities the fit may take for these models: their deepest layers reach about 22 m/ms,
// beyond the program's default upper bound.
constexpr VelocityBounds syntheticBounds{0.05, 30.0};

// A random model of `layers` layers (1 to 4) on 24 geophones, its picks in `geometry`; dips
// come both ways. With noise, Gaussian errors of that standard deviation in ms are added to the
// picks.
SyntheticSurvey syntheticSurvey(std::int16_t layers, std::uint32_t seed, float noise = 0.0f,
                                const SurveyShape& shape = shortSpread,
                                Geometry geometry = Geometry::classic);

// The picks of a model at every geophone, rounded to the seven digits of a pick file.
PickRows picksOfModel(const ModelParameters& model, Geometry geometry = Geometry::classic);

// How many geophones see each layer first from each shot; the smallest count over layers and
// shots.
int fewestFirstArrivals(const ModelParameters& model, Geometry geometry = Geometry::classic);

// The bytes of a pick time file holding `rows` (at most 24) as rows 1 onward.
std::string pickFileBytesOf(const PickRows& rows);

}  // namespace quentaro::testing
