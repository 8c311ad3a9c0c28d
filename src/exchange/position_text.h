// A position or a distance along the line as every message and report writes it: in double
// precision, every digit down to millimetres, so that a line in UTM coordinates keeps its own.
#pragma once

#include <string>

namespace quentaro {

// "5500030.37", "-0.5", "12": rounded to 0.001, without trailing zeros.
std::string positionText(double value);

}  // namespace quentaro
