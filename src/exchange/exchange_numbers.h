// Numbers as other programs' files hold them: read as plain decimal or exponent texts, and
// written as the pick file writes them, with a "0" before a leading point so that every reader
// takes them. Times go to those files in seconds, from the milliseconds of the pick table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quentaro {

// "12.5", "-0.5", "1e-3", "+4": a whole text that is one number, or nothing (a magnitude beyond
// a double's range too). "inf" and "nan" are numbers here; the caller decides what they mean.
std::optional<double> exchangeNumber(std::string_view text);

// The value as the pick file holds it, 7 significant digits: "0.5", "-3.25", "1.234568E+07".
std::string exchangeNumberText(float value);

// A value in milliseconds written in seconds, from the same 7 digits, shifted and never rounded
// again: 12.5 gives "0.0125", so reading it back gives the same float.
std::string secondsText(float milliseconds);

// Whether a float holds the value without overflowing.
bool fitsFloat(double value);

}  // namespace quentaro
