// A model display drawn on the virtual console, and what a plot file makes of it: the PNG
// picture and the SVG drawing.
#include <string>

#include "bench_support.h"
#include "plot/drawing_record.h"
#include "plot/model_display.h"
#include "plot/plot_svg.h"
#include "render/picture_png.h"

namespace quentaro::bench {
namespace {

void Display(benchmark::State& state) {
    EndlessKeys keys('x');
    NoDisplay display;
    Console console(keys, display);
    ProgramState program = threeLayerState();
    for (auto _ : state) showModelDisplay(console, program, {});
}
BENCHMARK(Display);

// Times `work` on the display as it stands when it waits for its key, as the plot files see it.
template <typename Work>
void onTheDrawnDisplay(benchmark::State& state, Work work) {
    EndlessKeys keys('x');
    NoDisplay display;
    Console console(keys, display);
    DrawingRecord record(console.graphics());
    ProgramState program = threeLayerState();
    showModelDisplay(console, program, [&](const Console& drawn) {
        for (auto _ : state) work(drawn.graphics(), record);
    });
}

void PlotPng(benchmark::State& state) {
    onTheDrawnDisplay(state, [](const GraphicsScreen& screen, const DrawingRecord&) {
        std::string png = pngOfScreen(screen, displayPictureSize);
        benchmark::DoNotOptimize(png);
    });
}
BENCHMARK(PlotPng);

void PlotSvg(benchmark::State& state) {
    onTheDrawnDisplay(state, [](const GraphicsScreen&, const DrawingRecord& record) {
        std::string svg = plotSvgText(record);
        benchmark::DoNotOptimize(svg);
    });
}
BENCHMARK(PlotSvg);

}  // namespace
}  // namespace quentaro::bench
