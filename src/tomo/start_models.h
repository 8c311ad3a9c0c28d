// The models an inversion starts from: a velocity growing linearly with depth below the
// surface, fitted to the picks, or the layers of a plane-layer interpretation laid over the
// grid and smoothed by one cell.
#pragma once

#include <utility>
#include <vector>

#include "tomo/pick_modelling.h"
#include "tomo/tomo_grid.h"

namespace quentaro {

struct VelocityGradient {
    double surfaceVelocity = 0.0;  // m/s
    double gradient = 0.0;         // m/s per metre of depth
};

// The gradient whose surface-to-surface times, t = 2 asinh(g x / 2 v0) / g over the offset x,
// fit the picks best in their errors; picks of zero offset or time carry nothing and are passed.
VelocityGradient fitVelocityGradient(const std::vector<TomoPick>& picks);

// The slowness of every cell: the gradient at the depth of its centre.
std::vector<double> gradientSlowness(const TomoGrid& grid, const VelocityGradient& gradient);

struct LayeredStart {
    std::vector<double> velocities;  // m/s, from the top layer down; one more than interfaces
    // The depth of each interface below the surface at end A and end B (m).
    std::vector<std::pair<double, double>> interfaceDepths;
    double endAX = 0.0;  // the positions of end A and end B along the line
    double endBX = 0.0;
};

// The layers' slowness in every cell by the depth of its centre: the interfaces straight from
// end A to end B, flat beyond, and each cell then averaged with its neighbours in the model.
std::vector<double> layeredSlowness(const TomoGrid& grid, const LayeredStart& layers);

}  // namespace quentaro
