// The picker's speed: a record of 24 channels and 16,000 samples (0.25 ms, 4 s) picked over the
// whole gather on one core, the goal 20 ms; the same with the band-pass; and the SEG-2 reading
// of the record from its bytes.
#include <benchmark/benchmark.h>

#include "picking/gather_picker.h"
#include "records/record_file.h"
#include "support/seg2_builder.h"
#include "support/synthetic_gather.h"

namespace quentaro {
namespace {

ShotRecord longRecord() {
    testing::GatherModel model;
    model.interval = 0.00025;
    model.samples = 16000;
    return testing::syntheticGather(model);
}

void PickGather(benchmark::State& state) {
    const ShotRecord record = longRecord();
    for (auto _ : state) benchmark::DoNotOptimize(pickGather(record));
}
BENCHMARK(PickGather)->Unit(benchmark::kMillisecond);

void PickGatherBandPassed(benchmark::State& state) {
    const ShotRecord record = longRecord();
    PickerOptions options;
    options.band = {10.0, 400.0};
    for (auto _ : state) benchmark::DoNotOptimize(pickGather(record, options));
}
BENCHMARK(PickGatherBandPassed)->Unit(benchmark::kMillisecond);

void ReadSeg2Record(benchmark::State& state) {
    const ShotRecord record = longRecord();
    testing::Seg2Spec spec;
    for (const Trace& trace : record.traces)
        spec.traces.push_back({{"SAMPLE_INTERVAL 0.00025", "RECEIVER_LOCATION 0"},
                               {trace.samples.begin(), trace.samples.end()},
                               4});
    const std::string bytes = testing::buildSeg2(spec);
    for (auto _ : state) benchmark::DoNotOptimize(shotRecordOfSeg2Bytes(bytes, "bench.sg2", {}));
}
BENCHMARK(ReadSeg2Record)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quentaro
