// The reading of the unified data format (".sgt") of refraction tools: the sensor positions,
// the picks (shot sensor, geophone sensor, time) and the problems found, each with its line.
// Pure: it takes the file's text and touches nothing else.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "exchange/input_problem.h"

namespace quentaro {

struct SgtPick {
    std::size_t shot = 0;      // index into the sensors, from 0
    std::size_t geophone = 0;  // the same
    double timeMs = 0.0;
    int line = 0;
    // The pick's uncertainty from an "err" column, in the time's unit unless it names its own;
    // nothing where the file has none or its value is not a positive number.
    std::optional<double> errorMs;
};

struct SgtContent {
    std::vector<double> sensorX;         // metres along the line, in the order of the file
    std::vector<SgtPick> picks;          // the valid picks, in the order of the file
    std::vector<InputProblem> warnings;  // picks left out, units not known
    // Metres, one for each sensor where the file gives one: z, or y where there is no z or z is
    // 0 throughout (a profile's positions are x along it and its height); empty where not.
    std::vector<std::optional<double>> sensorElevation;
    // The positions are distances along the line's straight fit: the file gives two horizontal
    // coordinates (x and y beside z) that both vary.
    bool alongLine = false;
};

struct SgtReading {
    SgtContent content;
    std::optional<InputProblem> error;  // the file cannot be read; content is then incomplete
};

SgtReading readSgt(std::string_view text);

}  // namespace quentaro
