// Numbers of a report, all through the program's number text: right-aligned fixed columns for
// text, the seven significant digits of the pick files for CSV and JSON.
#pragma once

#include <cstddef>
#include <string>

#include "model/model_geometry.h"
#include "state/program_state.h"

namespace quentaro {

// The value rounded to `decimals` places, right-aligned in `width` characters (more when it
// does not fit, after "%").
std::string columnText(float value, int width, int decimals);
// A double (an RMS, a sum) in the same column form, rounded to a float first.
std::string columnText(double value, int width, int decimals);

// The same rounded to `decimals` places without padding, for a number inside a sentence: as
// wide as the value needs, so that no value shows as "%".
std::string sentenceNumber(double value, int decimals);

// "1 pick", "2 picks": a count of picks in a sentence.
std::string picksText(std::size_t count);

// "0.5", "-3.25", "1.2345E-04": seven significant digits, with a "0" before a leading point
// as every CSV reader takes numbers.
std::string csvNumber(float value);

// The double nearest to the seven-digit text, so that JSON shows 0.1 and not 0.100000001.
double jsonNumber(float value);

// Degrees from radians, for the dips.
float degreesOf(float radians);

// "24 geophones 10 m apart, spread length 230 m, geometry classic"
std::string spreadDescription(const ModelParameters& parameters, float spreadLength,
                              Geometry geometry);

// Right-aligns text in width characters.
std::string padded(const std::string& text, std::size_t width);

}  // namespace quentaro
