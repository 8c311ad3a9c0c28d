// The depths command's speed: a reversed pair of 24 geophones with a model and with the fit,
// a file of 48 geophones and 27 shots, the delay-time solve of 300 x 300 and 1,000 x 1,000
// picks, and the section and fit pictures in each format.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/depths_command.h"
#include "depths/delay_times.h"
#include "exchange/model_file_store.h"
#include "figures/fit_figure.h"
#include "figures/section_figure.h"
#include "support/synthetic_picks.h"

namespace quentaro {
namespace {

// Metres per millisecond, so distance over velocity gives times in ms; the model file, the line
// file and the square survey all share these two velocities.
constexpr double v1 = 0.5;
constexpr double v2 = 2.0;

// Delay in ms of a refractor 8 to 12 m deep under x. The root is sqrt(4 - 0.25) = 1.936 ms per
// metre, so x = 0 gives about 19.4 ms.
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
        // mkdtemp writes the unique name over the X's in place, so it needs the mutable buffer of
        // `name`; the path keeps its own copy.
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
        // The picks come from the same parameters as the model file, so the pair and the model
        // passed with it agree.
        for (const PickRow& row : testing::picksOfModel(p))
            ptf << row.distance << "," << row.forwardTime << "," << row.reverseTime << "\r\n";
        line = (folder / "line.sgt").string();
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // command reads it.
        std::ofstream(line) << lineText();
    }
    // Runs at normal program exit, as the object is static, and takes the pictures written into
    // the folder along.
    ~BenchFiles() { std::filesystem::remove_all(folder); }

    // 48 geophones 5 m apart, 27 shots at every ninth metre from -10 to 244.
    static std::string lineText() {
        std::ostringstream text;
        // Geophones are listed first, so they are numbered 1 to 48 and the shots 49 to 75; the
        // pick rows below rely on that order.
        text << 48 + 27 << "\n#x y z\n";
        for (int g = 0; g < 48; ++g) text << 5 * g << " 0 0\n";
        for (int s = 0; s < 27; ++s) text << -10.0 + 9.77 * s << " 0 0\n";
        text << 48 * 27 << "\n#s g t\n";
        for (int s = 0; s < 27; ++s)
            for (int g = 0; g < 48; ++g) {
                const double xs = -10.0 + 9.77 * s;
                const double d = std::abs(5.0 * g - xs);
                // The earlier of direct and refracted wave. From the shot at -10, geophone 0 takes
                // the direct 20 ms (refracted 43.7), while geophone 235 takes the refracted 159.7
                // ms (direct 490). A shot off the spread borrows the delay of the nearest end.
                const double t = std::min(
                    d / v1, delayAt(std::clamp(xs, 0.0, 235.0)) + delayAt(5.0 * g) + d / v2);
                text << 49 + s << " " << g + 1 << " " << std::max(t, 0.01) / 1000.0 << "\n";
            }
        return text.str();
    }
};

// Made on the first call, which the benchmarks make while preparing their arguments, before the
// timed loop.
const BenchFiles& files() {
    static const BenchFiles made;
    return made;
}

void runDepths(benchmark::State& state, const std::vector<std::string>& arguments) {
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream errors;
        // A non-zero status marks the benchmark as failed with the command's own message.
        if (depthsCommand({arguments, out, errors}) != 0) state.SkipWithError(errors.str().c_str());
        benchmark::DoNotOptimize(out.str());
    }
}

// Every shot of a survey of `size` shots between `size` geophones 2 m apart picked at every
// geophone: size^2 picks of the head wave, each a little off by a fixed pattern.
DepthSurvey squareSurvey(std::size_t size) {
    DepthSurvey survey;
    for (std::size_t g = 0; g < size; ++g) {
        survey.geophoneX.push_back(2.0 * static_cast<double>(g));
        survey.geophoneElevation.push_back(0.0);
        // Shots stand 1 m past their geophone, so no offset is zero.
        survey.shotX.push_back(2.0 * static_cast<double>(g) + 1.0);
    }
    survey.picks.reserve(size * size);
    for (std::size_t s = 0; s < size; ++s)
        for (std::size_t g = 0; g < size; ++g) {
            const double d = std::abs(survey.geophoneX[g] - survey.shotX[s]);
            // Runs from -0.25 to +0.25 ms in steps of 0.05, the same in every run: s = 1, g = 2
            // gives 33 % 11 = 0, hence -0.25.
            const double noise = 0.05 * static_cast<double>((s * 7 + g * 13) % 11) - 0.25;
            survey.picks.push_back(
                {s, g, delayAt(survey.shotX[s]) + delayAt(survey.geophoneX[g]) + d / v2 + noise,
                 2});
        }
    return survey;
}

// The delay-time solve alone, of 300 x 300 and 1,000 x 1,000 picks.
void DepthsDelayTimes(benchmark::State& state) {
    // Built outside the loop, so filling up to a million picks is not timed.
    const DepthSurvey survey = squareSurvey(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(delayTimeDelays(survey, 2));
}
BENCHMARK(DepthsDelayTimes)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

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
    // One path for all iterations, so each run writes to the same name and pictures do not pile
    // up.
    const std::string path = (files().folder / (std::string("section.") + extension)).string();
    runDepths(state, {files().line, "--model", files().model, "--plot", path});
}
BENCHMARK_CAPTURE(DepthsSectionPicture, svg, "svg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DepthsSectionPicture, png, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DepthsSectionPicture, pdf, "pdf")->Unit(benchmark::kMillisecond);

void FitPicture(benchmark::State& state, const char* extension) {
    const ModelParameters model = testing::syntheticSurvey(3, 1).model;
    // Fitted once, outside the loop, so only the writing is timed. The layer count is fixed at 3,
    // and the setup keeps the true model's velocities instead of clearing them.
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
