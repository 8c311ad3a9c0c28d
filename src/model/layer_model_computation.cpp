// One switch between the two geometries, so the display step does not know how either works.
#include "model/layer_model_computation.h"

#include "model/exact_layer_model.h"
#include "model/ray_geometry.h"
#include "model/travel_times.h"

namespace quentaro {

void computeLayerModel(Geometry geometry, const ModelParameters& parameters,
                       std::int16_t layerCount, LayerModel& model) {
    model.layerCount = layerCount;
    switch (geometry) {
        case Geometry::classic:
            model.waveImpossible.fill(false);
            model.reachLimited = false;
            for (auto& ends : model.lineUnreached) ends.fill(false);
            computeRayGeometry(parameters, model);
            computeTravelTimes(parameters, model);
            return;
        case Geometry::exact:
            computeExactLayerModel(parameters, model);
            return;
    }
}

}  // namespace quentaro
