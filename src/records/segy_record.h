// SEG-Y files (rev 1 and 2, big- or little-endian, IBM or IEEE floats, 1-, 2- and 4-byte
// integers) read through libsegyio as a shot record: the traces of one shot with their
// channels, the source and receiver coordinates of the trace headers (scaled as the headers
// say) and the delay recording time.
#pragma once

#include <filesystem>
#include <optional>

#include "records/shot_record.h"

namespace quentaro {

// Whether the file can be read as SEG-Y at all: a binary header with a known data format, a
// sample count and traces that fill the file. The reason it cannot, with its byte, otherwise.
// Raises RecordFault on a file that is not SEG-Y or is broken.
ShotRecord readSegyRecord(const std::filesystem::path& path, std::optional<double> firstSampleTime);

}  // namespace quentaro
