// A survey as the depth methods see it: geophones and shots by position along the line, and
// each pick with the layer whose wave it is. Times are in milliseconds, positions in the
// picks' distance unit, velocities in that unit per millisecond as the model's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "state/program_error.h"

namespace quentaro {

// Picks that cannot give depths; the message says why in words.
class DepthsRefused : public Refusal {
  public:
    using Refusal::Refusal;
};

// The layer of a pick: 0 when it counts for none, 1 for the direct wave, n for the head wave
// along the top of layer n (the refractor at the base of layer n - 1).
struct SurveyPick {
    std::size_t shot = 0;
    std::size_t geophone = 0;
    double time = 0.0;
    std::int16_t layer = 0;
};

struct DepthSurvey {
    std::vector<double> geophoneX;  // in increasing order
    std::vector<double> geophoneElevation;
    std::vector<double> shotX;
    std::vector<SurveyPick> picks;
};

// What the layers' model says where the picks alone cannot: the velocity of each layer, and the
// delay of the refractor at the top of a layer under a position of the line (ms), as the
// half-intercept method takes it at a shot.
struct LayerPrior {
    std::vector<double> velocity;  // of layers 1 to n: [0] is the surface layer's
    std::function<double(std::int16_t layer, double x)> delayAt;
    std::vector<bool> held;  // per layer: its velocity is the user's, not to be found again
};

// Two positions this close stand at one place: a shot at a geophone.
constexpr double samePlace = 0.001;

// The geophone a shot stands at, if any.
std::ptrdiff_t geophoneAt(const DepthSurvey& survey, double x);

// The median distance between neighbouring positions of `sortedX`; 0 for fewer than two.
double medianSpacingOf(const std::vector<double>& sortedX);

// The median distance between neighbouring geophones; 0 for fewer than two.
double geophoneSpacingOf(const DepthSurvey& survey);

}  // namespace quentaro
