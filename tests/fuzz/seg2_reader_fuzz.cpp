// Arbitrary bytes as a SEG-2 file: the reader never crashes, hangs or allocates beyond what
// the bytes back; it gives a fault that names its byte, or a record whose every trace holds
// finite samples on one time axis with a usable sample interval. The picker then gives every
// trace one pick, a time only with a finite value and uncertainty.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "picking/gather_picker.h"
#include "records/record_file.h"
#include "state/program_error.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const quentaro::RecordReadingOptions& options :
         {quentaro::RecordReadingOptions{}, quentaro::RecordReadingOptions{-0.01}}) {
        try {
            const quentaro::ShotRecord record =
                quentaro::shotRecordOfSeg2Bytes(bytes, "fuzz.sg2", options);
            check(record.sampleInterval > 0.0 && record.sampleInterval <= 1.0);
            check(std::isfinite(record.firstSampleTime));
            std::size_t samples = 0;
            for (const quentaro::Trace& trace : record.traces) {
                for (float sample : trace.samples) check(std::isfinite(sample));
                check(std::isfinite(trace.receiver.x));
                samples += trace.samples.size();
            }
            // Each sample takes at least 2.5 bytes of the file; a late trace at most doubles.
            check(samples <= size);
            const quentaro::GatherPicks picks = quentaro::pickGather(record);
            check(picks.size() == record.traces.size());
            for (const quentaro::TracePick& pick : picks)
                check(!pick.time || (std::isfinite(*pick.time) && std::isfinite(pick.uncertainty)));
        } catch (const quentaro::FileError& error) {
            check(std::string_view(error.what()).rfind("fuzz.sg2: byte ", 0) == 0);
        }
    }
    return 0;
}
