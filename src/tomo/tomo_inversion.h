// The tomogram: the slowness of every cell that explains the picks within their errors with
// the smoothest model, by Gauss-Newton steps on the logarithm of the slowness, each a sparse
// least-squares problem (the picks weighted by their errors, the roughness by lambda) solved by
// conjugate gradients on its normal equations, with a line search and velocity bounds.
#pragma once

#include <functional>
#include <vector>

#include "tomo/pick_modelling.h"
#include "tomo/tomo_grid.h"

namespace quentaro {

struct TomoSettings {
    double lambda = 10.0;       // the roughness's weight against the weighted picks
    double zWeight = 0.15;      // a vertical difference's weight against a horizontal one
    double minVelocity = 50.0;  // m/s
    double maxVelocity = 9000.0;
    int maxIterations = 20;
    int threads = 1;
};

struct TomoIteration {
    double chi2 = 0.0;  // the mean squared weighted residual
    double rmsMs = 0.0;
    double roughness = 0.0;  // the sum of the squared weighted differences
};

enum class TomoStop { fitted, noMoreFall, iterationLimit };

struct Tomogram {
    std::vector<double> slowness;           // of every cell of the grid (s/m); 0 outside the model
    std::vector<double> coverage;           // the length of the rays in each cell (m)
    std::vector<double> computedS;          // the time of each pick in the tomogram
    std::vector<RayPath> rays;              // of each pick in the tomogram
    std::vector<TomoIteration> iterations;  // the start first, then each step taken
    TomoStop stop = TomoStop::fitted;
};

// Told of every iteration (the start's as 0) as it ends.
using TomoProgress = std::function<void(int iteration, const TomoIteration&)>;

// `start` is the slowness of every cell of the grid.
Tomogram invertPicks(const TomoGrid& grid, const std::vector<TomoPick>& picks,
                     const std::vector<double>& start, const TomoSettings& settings,
                     const TomoProgress& progress = {});

}  // namespace quentaro
