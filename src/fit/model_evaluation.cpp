// The model checks' verdict and the program's errors 11 and 6 turned into words, around the
// computation of the layer model in its geometry.
#include "fit/model_evaluation.h"

#include <array>

#include "model/model_verdict.h"
#include "model/ray_geometry.h"
#include "model/travel_times.h"
#include "state/program_error.h"

namespace quentaro {
namespace {

// The text is empty for a model that passes; evaluateModel asks for it only after any other
// verdict.
std::string verdictText(const ModelCheck& check) {
    switch (check.verdict) {
        case ModelVerdict::noVelocity:
            return "every velocity is 0";
        case ModelVerdict::noThickness:
            return "every thickness is 0";
        case ModelVerdict::noTopLayer:
            return "layer 1 has no velocity";
        case ModelVerdict::velocityInversion:
            // inversionLayer is the lower layer of the pair: 3 gives "layer 3 is slower than layer
            // 2".
            return "VELOCITY INVERSION NOT ALLOWED: layer " + std::to_string(check.inversionLayer) +
                   " is slower than layer " + std::to_string(check.inversionLayer - 1);
        case ModelVerdict::passes:
            break;
    }
    return {};
}

// Two choices make the message: the location picks the stage named, and the code picks the
// wording. Division by zero also gets a likely cause, which differs by stage.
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

// Both steps write into the same model, ray geometry first. A ProgramError from either leaves
// through here, and the partly filled model is dropped with it.
LayerModel classicModel(const ModelParameters& parameters, std::int16_t layerCount) {
    LayerModel model;
    model.layerCount = layerCount;
    computeRayGeometry(parameters, model);
    computeTravelTimes(parameters, model);
    return model;
}

}  // namespace

// Never returns normally, so a caller needs no branch after it.
void refuseUnavailableGeometry(Geometry geometry) {
    throw ModelRefused("the " + std::string(geometryName(geometry)) +
                       " geometry is not available in this build");
}

// Callers get a computed model or a ModelRefused whose text says why. The model is judged before
// the geometry, so a model with an inversion is refused for that even when the exact geometry is
// asked for.
LayerModel evaluateModel(const ModelParameters& parameters, Geometry geometry) {
    const ModelCheck check = judgeModel(parameters);
    if (check.verdict != ModelVerdict::passes) throw ModelRefused(verdictText(check));
    // Without the throw, a request for the exact geometry would go on to the classic computation
    // below.
    if (geometry == Geometry::exact) refuseUnavailableGeometry(geometry);
    try {
        // The layer count is the one the check found, so the judgement has to come first.
        return classicModel(parameters, check.layerCount);
    } catch (const ProgramError& error) {
        // Only ProgramError is translated; any other exception passes to the caller unchanged.
        throw ModelRefused(errorText(error));
    }
}

}  // namespace quentaro
