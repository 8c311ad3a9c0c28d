// The depths command's speed: a reversed pair of 24 geophones with a model and with the fit,
// a file of 48 geophones and 27 shots, and the section and fit pictures in each format.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/depths_command.h"
#include "exchange/model_file_store.h"
#include "figures/fit_figure.h"
#include "figures/section_figure.h"
#include "support/synthetic_picks.h"

namespace quentaro {
namespace {

constexpr double v1 = 0.5;
constexpr double v2 = 2.0;

double delayAt(double x) {
    return (10.0 + 2.0 * std::sin(x / 40.0)) * std::sqrt(1.0 / (v1 * v1) - 1.0 / (v2 * v2));
}

// Files in a folder of their own for the length of the run.
struct BenchFiles {
    std::filesystem::path folder;
    std::string model, pair, line;

    BenchFiles() {
        std::string name =
            (std::filesystem::temp_directory_path() / "quentaro-bench-XXXXXX").string();
        folder = ::mkdtemp(name.data());
        ModelParameters p;
        p.unitsLabel = "m";
        setGeophoneCount(p, 24.0f);
        p.geophoneSpacing = 10.0f;
        p.layerVelocity[1] = static_cast<float>(v1);
        p.layerVelocity[2] = static_cast<float>(v2);
        p.layerThickness[1] = {10.0f, 12.0f};
        model = (folder / "model.toml").string();
        saveModelFile(model, p, Geometry::classic);
        pair = (folder / "PAIR.PTF").string();
        std::ofstream ptf(pair);
        for (const PickRow& row : testing::picksOfModel(p))
            ptf << row.distance << "," << row.forwardTime << "," << row.reverseTime << "\r\n";
        line = (folder / "line.sgt").string();
        std::ofstream(line) << lineText();
    }
    ~BenchFiles() { std::filesystem::remove_all(folder); }

    // 48 geophones 5 m apart, 27 shots at every ninth metre from -10 to 244.
    static std::string lineText() {
        std::ostringstream text;
        text << 48 + 27 << "\n#x y z\n";
        for (int g = 0; g < 48; ++g) text << 5 * g << " 0 0\n";
        for (int s = 0; s < 27; ++s) text << -10.0 + 9.77 * s << " 0 0\n";
        text << 48 * 27 << "\n#s g t\n";
        for (int s = 0; s < 27; ++s)
            for (int g = 0; g < 48; ++g) {
                const double xs = -10.0 + 9.77 * s;
                const double d = std::abs(5.0 * g - xs);
                const double t = std::min(
                    d / v1, delayAt(std::clamp(xs, 0.0, 235.0)) + delayAt(5.0 * g) + d / v2);
                text << 49 + s << " " << g + 1 << " " << std::max(t, 0.01) / 1000.0 << "\n";
            }
        return text.str();
    }
};

const BenchFiles& files() {
    static const BenchFiles made;
    return made;
}

void runDepths(benchmark::State& state, const std::vector<std::string>& arguments) {
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream errors;
        if (depthsCommand({arguments, out, errors}) != 0) state.SkipWithError(errors.str().c_str());
        benchmark::DoNotOptimize(out.str());
    }
}

void DepthsReversedPair(benchmark::State& state) {
    runDepths(state, {files().pair, "--model", files().model});
}
BENCHMARK(DepthsReversedPair)->Unit(benchmark::kMillisecond);

void DepthsReversedPairWithFit(benchmark::State& state) {
    runDepths(state, {files().pair});
}
BENCHMARK(DepthsReversedPairWithFit)->Unit(benchmark::kMillisecond);

void DepthsManyShots(benchmark::State& state) {
    runDepths(state, {files().line, "--model", files().model});
}
BENCHMARK(DepthsManyShots)->Unit(benchmark::kMillisecond);

void DepthsSectionPicture(benchmark::State& state, const char* extension) {
    const std::string path = (files().folder / (std::string("section.") + extension)).string();
    runDepths(state, {files().line, "--model", files().model, "--plot", path});
}
BENCHMARK_CAPTURE(DepthsSectionPicture, svg, "svg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DepthsSectionPicture, png, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DepthsSectionPicture, pdf, "pdf")->Unit(benchmark::kMillisecond);

void FitPicture(benchmark::State& state, const char* extension) {
    const ModelParameters model = testing::syntheticSurvey(3, 1).model;
    const FitOutcome outcome =
        fitLayers({testing::picksOfModel(model), model, Geometry::classic, std::int16_t{3}});
    const std::string path = (files().folder / (std::string("fit.") + extension)).string();
    for (auto _ : state) writeFitFigure(outcome, "m", path);
}
BENCHMARK_CAPTURE(FitPicture, svg, "svg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FitPicture, png, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FitPicture, pdf, "pdf")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quentaro
