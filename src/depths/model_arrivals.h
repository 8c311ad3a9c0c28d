// A model's first arrivals as the layer assignment asks for them: for the reversed pair the
// model was made for, or for shots anywhere along its line.
#pragma once

#include "depths/pick_layers.h"
#include "state/program_state.h"

namespace quentaro {

// Shot 0 stands at end A and shot 1 at end B; end A at position `origin` of the survey.
ArrivalLayer pairArrivals(const LayerModel& model, double origin);

// Shots at `shotX`, positions on the survey's line, whose end A stands at `origin`: each
// head wave takes t = d / Vn plus the delays of the model's planes under shot and geophone.
ArrivalLayer lineArrivals(const ModelParameters& parameters, const LayerModel& model,
                          std::vector<double> shotX, double origin);

// The model's velocities and the delays of its planes under any position of the survey's line,
// whose end A stands at `origin`.
LayerPrior modelPrior(const ModelParameters& parameters, const LayerModel& model, double origin);

// The depth below the surface of the base of layer `layer` (1 to 3) of the model at distance x
// from end A: the plane through the summed thicknesses at both ends.
double planeDepthAt(const ModelParameters& parameters, const LayerModel& model, std::int16_t layer,
                    double x);

}  // namespace quentaro
