// SEG-Y files (rev 1 and 2, big- or little-endian, IBM or IEEE floats, 1-, 2- and 4-byte
// integers) read through libsegyio as a shot record: the traces of one shot with their
// channels, the source and receiver coordinates of the trace headers (scaled as the headers
// say) and the delay recording time.
#pragma once

#include <filesystem>
#include <optional>

#include "records/shot_record.h"

namespace quentaro {

// The file needs a binary header with a data format this reads, a sample count and traces that
// fill the rest of the file whole; raises RecordFault with the byte where it falls short.
ShotRecord readSegyRecord(const std::filesystem::path& path, std::optional<double> firstSampleTime);

}  // namespace quentaro
