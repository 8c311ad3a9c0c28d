// The models an inversion starts from: a velocity growing linearly with depth below the
// surface, fitted to the picks, or the layers of a plane-layer interpretation laid over the
// grid and smoothed by one cell.
#pragma once

#include <limits>
#include <utility>
#include <vector>

#include "tomo/pick_modelling.h"
#include "tomo/tomo_grid.h"

namespace quentaro {

struct VelocityGradient {
    double surfaceVelocity = 0.0;  // m/s
    double gradient = 0.0;         // m/s per metre of depth
    // Below it the velocity stays what it is there: no first arrival tells of faster ground.
    double heldBelow = std::numeric_limits<double>::infinity();  // m
};

struct VelocityRange {
    double lowest = 50.0;  // m/s
    double highest = 9000.0;
};

// The gradient whose surface-to-surface times, t = 2 asinh(g x / 2 v0) / g over the offset x
// (and past the offset whose ray turns at the held depth, the head wave along it), fit the picks
// best in their errors; picks of zero offset or time carry nothing and are passed. Where the
// picks give their apparent velocities, the surface velocity stays within a factor of 1.25 of the
// near one and the velocity at the far picks' offset within 1.25 of the far one, and the gradient
// is held below the depth where it reaches that velocity: a layer of slow ground over fast ground
// bends no gradient to a crawl at the surface and a race at depth. Within `range` always.
VelocityGradient fitVelocityGradient(const std::vector<TomoPick>& picks,
                                     const VelocityRange& range = {});

// The velocity of the gradient at a depth below the surface.
double gradientVelocity(const VelocityGradient& gradient, double depth);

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
