// The model: ray geometry and travel times of three dipping layers.
#include "bench_support.h"

namespace quentaro::bench {
namespace {

void Model(benchmark::State& state) {
    const ModelParameters parameters = threeLayerParameters();
    for (auto _ : state) {
        LayerModel model;
        model.layerCount = 3;
        computeRayGeometry(parameters, model);
        computeTravelTimes(parameters, model);
        benchmark::DoNotOptimize(model);
    }
}
BENCHMARK(Model);

}  // namespace
}  // namespace quentaro::bench
