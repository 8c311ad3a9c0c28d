// One key of the gather view on a record of 24 channels and 16,000 samples (0.25 ms, 4 s): the
// whole screen drawn again, its window the whole record (the most samples a key can cost), with
// AGC off and on. Each key the view asks for is one iteration.
#include <benchmark/benchmark.h>

#include "gatherview/gather_view.h"
#include "picking/gather_picker.h"
#include "support/synthetic_gather.h"

namespace quentaro {
namespace {

class TimedKeys : public KeySource {
  public:
    TimedKeys(benchmark::State& state, std::string start)
        : state_(state), start_(std::move(start)) {}
    Key nextKey() override {
        if (at_ < start_.size()) return {Key::Kind::character, start_[at_++]};
        if (!state_.KeepRunning()) throw KeysExhausted{};
        // Along the traces and back, so that the view never stops at an end.
        return {Key::Kind::character, (++moves_ / 12) % 2 == 0 ? 'l' : 'h'};
    }

  private:
    benchmark::State& state_;
    std::string start_;
    std::size_t at_ = 0;
    std::size_t moves_ = 0;
};

void viewKeys(benchmark::State& state, const std::string& start) {
    testing::GatherModel model;
    model.interval = 0.00025;
    model.samples = 16000;
    const std::vector<ShotRecord> records{testing::syntheticGather(model)};
    const std::vector<GatherPicks> picks{pickGather(records.front())};
    TimedKeys keys(state, start);
    NoDisplay display;
    Console console(keys, display);
    showGatherView(console, records, picks, {"none", [](const std::vector<GatherPicks>&) {
                                                 return std::optional<std::string>();
                                             }});
}

// The window grown to the whole record first.
void GatherViewKey(benchmark::State& state) {
    viewKeys(state, "ZZZZZZZZZZ");
}
BENCHMARK(GatherViewKey)->Unit(benchmark::kMillisecond);

void GatherViewKeyWithAgc(benchmark::State& state) {
    viewKeys(state, "ZZZZZZZZZZa");
}
BENCHMARK(GatherViewKeyWithAgc)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quentaro
