// Fixed three decimals then trimmed: a shortest round-trip form would print 0.30000000000000004
// for a sum of positions, which no survey was measured to.
#include "depths/position_text.h"

#include <cmath>
#include <cstdio>

namespace quentaro {

std::string positionText(double value) {
    if (!std::isfinite(value)) return value != value ? "nan" : value > 0 ? "inf" : "-inf";
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string result(text);
    while (result.back() == '0') result.pop_back();
    if (result.back() == '.') result.pop_back();
    if (result == "-0") result = "0";
    return result;
}

}  // namespace quentaro
