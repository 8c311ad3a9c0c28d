// Positions along a line given by two horizontal coordinates: the distance of each point's foot
// on the points' straight fit, from the first foot along the line, so that a line at any
// bearing is measured as it was laid out.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "exchange/input_problem.h"
#include "exchange/sgt_reader.h"

namespace quentaro {

// A point further than this share of the line's length off its straight fit is not on the line.
constexpr double largestLineOffset = 0.01;

struct OffTheLine {
    std::size_t point = 0;  // the one furthest off
    double offset = 0.0;    // metres
    double length = 0.0;
};

// The distances along the line (metres, the smallest 0, rising with x, or with y where x does
// not change), or the point furthest off it where it stands off by more than the share.
std::variant<std::vector<double>, OffTheLine> positionsAlongLine(const std::vector<double>& x,
                                                                 const std::vector<double>& y);

// A file whose sensors give x, y and z with y varying: the sensors' positions become their
// distances along the line, said in a warning; or the problem of the sensor furthest off it.
// `yz` holds each sensor's y and z in metres, `lines` its line in the file.
std::optional<InputProblem> takeAlongLine(SgtContent& content,
                                          const std::vector<std::array<double, 2>>& yz,
                                          const std::vector<int>& lines);

}  // namespace quentaro
