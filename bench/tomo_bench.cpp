// The tomography's speed: the times of one shot on a grid of 400 x 100 cells, and the whole
// inversion, start to end on one thread, of a line of 48 geophones and 15 shots (about 700
// picks) and of 60 geophones and 31 shots, at the default cell of a quarter of the spacing.
#include <benchmark/benchmark.h>

#include <cmath>

#include "tomo/eikonal.h"
#include "tomo/start_models.h"
#include "tomo/tomo_inversion.h"

namespace quentaro {
namespace {

// A gradient layer over a faster one whose top undulates, as the tests' synthetic line.
double benchVelocity(double x, double depth) {
    const double interface = 5.0 + 0.04 * x + 1.0 * std::sin(x / 9.0);
    return depth < interface ? 450.0 + 35.0 * depth : 1900.0 + 25.0 * (depth - interface);
}

std::vector<double> slownessOf(const TomoGrid& grid) {
    std::vector<double> slowness(grid.cellCount(), 0.0);
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column)
            slowness[grid.cellAt(row, column)] =
                1.0 / benchVelocity(grid.centreX(column), -grid.centreZ(row));
    return slowness;
}

void TomoForwardOneShot(benchmark::State& state) {
    const TomoGrid grid = makeTomoGrid({0.0, 200.0, 50.0, 0.5}, {});  // 400 x 100 cells
    const auto slowness = slownessOf(grid);
    for (auto _ : state)
        benchmark::DoNotOptimize(firstArrivalTimes(grid, slowness, surfacePoint(grid, 63.0)));
}
BENCHMARK(TomoForwardOneShot)->Unit(benchmark::kMillisecond);

struct BenchLine {
    TomoGrid grid;
    std::vector<TomoPick> picks;
};

// `geophones` 2 m apart, `shots` spread evenly from end to end; the picks the program's own
// forward modelling gives in the layered model, off by a fixed pattern of +-0.4 ms.
BenchLine benchLine(int geophones, int shots) {
    const double length = 2.0 * (geophones - 1);
    BenchLine line{makeTomoGrid({0.0, length, length / 3.0, 0.5}, {}), {}};
    const auto truth = slownessOf(line.grid);
    for (int s = 0; s < shots; ++s) {
        const double shotX = length * s / (shots - 1);
        for (int g = 0; g < geophones; ++g)
            line.picks.push_back({static_cast<std::size_t>(s), surfacePoint(line.grid, shotX),
                                  surfacePoint(line.grid, 2.0 * g), 0.0, 0.0005});
    }
    const auto modelled = modelPicks(line.grid, truth, line.picks, false, 8);
    for (std::size_t k = 0; k < line.picks.size(); ++k) {
        const double pattern = 0.0004 * (static_cast<double>((k * 7) % 9) / 4.0 - 1.0);
        line.picks[k].timeS = modelled.timesS[k] + pattern;
        line.picks[k].errorS = 0.0005 + 0.01 * modelled.timesS[k];
    }
    return line;
}

void TomoInversion(benchmark::State& state) {
    const BenchLine line =
        benchLine(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TomoSettings settings;
    settings.threads = 1;
    for (auto _ : state) {
        const auto start = gradientSlowness(line.grid, fitVelocityGradient(line.picks));
        const Tomogram tomogram = invertPicks(line.grid, line.picks, start, settings);
        state.counters["iterations"] = static_cast<double>(tomogram.iterations.size() - 1);
        state.counters["chi2"] = tomogram.iterations.back().chi2;
    }
}
BENCHMARK(TomoInversion)->Args({48, 15})->Args({60, 31})->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace quentaro
