// The model checks' verdict and the program's errors 11 and 6 turned into words, around the
// computation of the layer model in its geometry.
#include "evaluation/model_evaluation.h"

#include "model/exact_layer_model.h"
#include "model/layer_model_computation.h"
#include "model/model_verdict.h"
#include "state/program_error.h"

namespace quentaro {
namespace {

// Checks the parameters, computes the layer model only if they pass, and turns either kind of
// failure into a ModelRefused whose message is ready to show. The verdict also supplies the layer
// count the computation needs, so it has to come first. Afterwards the head waves that cannot
// exist can be listed for the same parameters, geometry and model.
std::string verdictText(const ModelVerdict& verdict) {
    switch (verdict.outcome) {
        case ModelOutcome::nothingToModel:
            return "nothing to model: every velocity or every thickness is 0, or layer 1 has no "
                   "velocity";
        case ModelOutcome::velocityInversion:
            // The inversion layer is the lower of the two: 3 reads "layer 3 is slower than layer
            // 2".
            return "VELOCITY INVERSION NOT ALLOWED: layer " +
                   std::to_string(verdict.inversionLayer) + " is slower than layer " +
                   std::to_string(verdict.inversionLayer - 1);
        case ModelOutcome::passes:
            break;
    }
    return {};
}

// The same code reads differently by location, since a division by zero has other causes in the
// ray geometry than in the travel times. Any code but divisionByZero is worded as an overflow.
std::string errorText(const ProgramError& error) {
    const std::string where =
        error.location == ErrorLocation::rayGeometry ? "the ray geometry" : "the travel times";
    if (error.code == ErrorCode::divisionByZero)
        return "error 11 (division by zero) in " + where +
               (error.location == ErrorLocation::rayGeometry
                    ? ": neighbouring layers have the same velocity, or a ray runs along an "
                      "interface"
                    : ": an arrival takes no time to cross the spread");
    return "error " + std::to_string(static_cast<int>(error.code)) + " (overflow) in " + where +
           ": a value beyond the range of single precision";
}

}  // namespace

LayerModel evaluateModel(const ModelParameters& parameters, Geometry geometry) {
    const ModelVerdict verdict = modelVerdict(parameters);
    if (verdict.outcome != ModelOutcome::passes) throw ModelRefused(verdictText(verdict));
    try {
        // The model is local to the call, so one left half computed by a ProgramError never
        // reaches the caller.
        LayerModel model;
        computeLayerModel(geometry, parameters, verdict.layerCount, model);
        return model;
    } catch (const ProgramError& error) {
        throw ModelRefused(errorText(error));
    }
}

std::vector<ImpossibleWave> impossibleWavesOf(const ModelParameters& parameters, Geometry geometry,
                                              const LayerModel& model) {
    std::vector<ImpossibleWave> impossible;
    if (geometry != Geometry::exact) return impossible;
    // The layer count comes from the model, so the waves looked at are those of the layers it was
    // computed with.
    for (const ExactHeadWave& wave : exactHeadWavesOf(parameters, model.layerCount)) {
        const auto layer = static_cast<std::int16_t>(wave.layer);
        if (!wave.exists) {
            impossible.push_back({layer, wave.reason});
            // A wave that does not exist at all gets one entry and its ends are not looked at. One
            // that exists can still give two entries for its layer, one for each end it does not
            // reach.
            continue;
        }
        for (End end : bothEnds)
            if (!wave.end[end].reaches) impossible.push_back({layer, wave.end[end].reason});
    }
    return impossible;
}

}  // namespace quentaro
