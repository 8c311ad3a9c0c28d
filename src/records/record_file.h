// A record file named on the command line, read as a shot record: SEG-2 by its mark, SEG-Y
// otherwise. Every failure is one FileError whose message names the file and, where the file
// itself is at fault, the byte offset: "line45/3.dat: byte 1032: trace 4 claims ...".
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "records/shot_record.h"

namespace quentaro {

struct RecordReadingOptions {
    // The time after the shot of every trace's first sample, over the headers' DELAY.
    std::optional<double> firstSampleTime;
};

// The bytes of a SEG-2 file as a record; raises FileError as readShotRecord does.
ShotRecord shotRecordOfSeg2Bytes(std::string_view bytes, const std::filesystem::path& path,
                                 const RecordReadingOptions& options);

// Raises FileError.
ShotRecord readShotRecord(const std::filesystem::path& path, const RecordReadingOptions& options);

}  // namespace quentaro
