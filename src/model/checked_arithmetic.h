// Single-precision arithmetic for the model and the plotting package in which an arithmetic fault
// becomes the program's error instead of an infinity or a NaN travelling on into the display: a
// divisor of exactly 0 raises divisionByZero (11), a result beyond the float range raises
// overflow (6), both at the caller's ErrorLocation.
//
// Each helper is exactly one rounded float operation on its operands as given, so a formula
// written as nested calls keeps the order in which it is written. A result too small for the
// float range is not an error: it rounds toward 0 as the hardware does. An operand that is
// already an infinity or a NaN raises overflow too, so that none can vanish into a finite result
// (1 / infinity is 0).
#pragma once

#include <cfloat>
#include <cmath>

#include "state/program_error.h"

namespace quentaro {

// The results depend on every operation being rounded to float, never carried out in a wider type.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must not be evaluated in a wider type");

// Returns value unchanged when it is finite; an infinity or a NaN raises overflow. Use it on the
// results of library functions such as std::sqrt, whose NaN for a negative argument must not
// escape either.
inline float checkFinite(float value, ErrorLocation location) {
    if (!std::isfinite(value)) raiseError(ErrorCode::overflow, location);
    return value;
}

// dividend / divisor. A divisor of 0 is tested before the quotient is formed, so 0 / 0 is a
// division by zero too; -0 counts as 0.
inline float checkedDivide(float dividend, float divisor, ErrorLocation location) {
    checkFinite(dividend, location);
    checkFinite(divisor, location);
    if (divisor == 0.0f) raiseError(ErrorCode::divisionByZero, location);
    return checkFinite(dividend / divisor, location);
}

// left * right.
inline float checkedMultiply(float left, float right, ErrorLocation location) {
    checkFinite(left, location);
    checkFinite(right, location);
    return checkFinite(left * right, location);
}

// left + right.
inline float checkedAdd(float left, float right, ErrorLocation location) {
    checkFinite(left, location);
    checkFinite(right, location);
    return checkFinite(left + right, location);
}

// left - right.
inline float checkedSubtract(float left, float right, ErrorLocation location) {
    checkFinite(left, location);
    checkFinite(right, location);
    return checkFinite(left - right, location);
}

// The four operations bound to one location, for code that writes whole formulas with them:
// `constexpr CheckedAt<ErrorLocation::axes> math;` then `math.plus(a, math.times(b, c))`.
template <ErrorLocation location>
struct CheckedAt {
    static float plus(float left, float right) { return checkedAdd(left, right, location); }
    static float minus(float left, float right) { return checkedSubtract(left, right, location); }
    static float times(float left, float right) { return checkedMultiply(left, right, location); }
    static float over(float left, float right) { return checkedDivide(left, right, location); }
};

}  // namespace quentaro
