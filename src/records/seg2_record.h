// A SEG-2 file's strings read as a shot record: the sample interval, the time of the first
// sample, where the source and every receiver stood (in metres, whatever UNITS the file
// declares), the channel numbers, and the notes and oddities a user should see.
#pragma once

#include <optional>
#include <string>

#include "records/seg2_file.h"
#include "records/shot_record.h"

namespace quentaro {

// `firstSampleTime`, where given, overrides every trace's DELAY. Raises RecordFault where a
// trace gives no usable SAMPLE_INTERVAL.
ShotRecord shotRecordOfSeg2(Seg2File file, const std::string& path,
                            std::optional<double> firstSampleTime);

}  // namespace quentaro
