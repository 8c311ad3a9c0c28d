// The geometry files of --source-positions and --receiver-positions: lines "NUMBER X [Y [Z]]",
// positions in metres, NUMBER the station number the headers give (or, for receivers without
// one, the channel number); "#" starts a comment. They override the headers' locations.
#pragma once

#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include "records/shot_record.h"

namespace quentaro {

using GeometryTable = std::map<long long, LinePosition>;

// Raises FileError "PATH line N: WHAT" on a line that is not a position or a number given twice.
GeometryTable geometryOfText(std::string_view text, const std::filesystem::path& path);

// Reads the file whole; raises FileError.
GeometryTable readGeometryFile(const std::filesystem::path& path);

// The source of `record` placed by its SOURCE_STATION_NUMBER; raises FileError where the record
// gives none or the table has no line for it.
void placeSource(ShotRecord& record, const GeometryTable& table, const std::filesystem::path& path);

// Every trace placed by its RECEIVER_STATION_NUMBER, or its channel where it gives none;
// raises FileError for a trace the table has no line for.
void placeReceivers(ShotRecord& record, const GeometryTable& table,
                    const std::filesystem::path& path);

}  // namespace quentaro
