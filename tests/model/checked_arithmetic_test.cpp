// The checked float operations: exact single-precision results in range, error 11 for a zero
// divisor and error 6 for anything beyond the float range, raised at the caller's location.
#include "model/checked_arithmetic.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <sstream>

#include "model_test_support.h"
#include "support/program_error_expectations.h"

namespace quentaro {
namespace {

// Lets a table row choose the checked function as plain data. Both tests walk a table and send
// each row through apply, which makes the call, while nameOf supplies the label for a failure
// message.
enum class Operation { divide, multiply, add, subtract, finite };

const char* nameOf(Operation operation) {
    switch (operation) {
        case Operation::divide:
            return "divide";
        case Operation::multiply:
            return "multiply";
        case Operation::add:
            return "add";
        case Operation::subtract:
            return "subtract";
        case Operation::finite:
            return "checkFinite";
    }
    // Reached only by a value that is none of the enumerators. With no default label in the
    // switch, a compiler can still warn when a new enumerator lacks a case.
    return "?";
}

// Hands location on unchanged, so the error test can tell whether the checked function reports the
// place its caller named.
float apply(Operation operation, float left, float right, ErrorLocation location) {
    switch (operation) {
        case Operation::divide:
            return checkedDivide(left, right, location);
        case Operation::multiply:
            return checkedMultiply(left, right, location);
        case Operation::add:
            return checkedAdd(left, right, location);
        case Operation::subtract:
            return checkedSubtract(left, right, location);
        case Operation::finite:
            // Takes a single operand, so right is ignored and the finite rows carry 0.0f there.
            return checkFinite(left, location);
    }
    return 0.0f;
}

// As a divisor it gives the finite quotient 0, yet that row expects overflow, so checking the
// result alone would not pass.
constexpr float infinity = std::numeric_limits<float>::infinity();
// Compares false with everything, so a range check written as value > FLT_MAX would let it
// through.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

struct ResultCase {
    Operation operation;
    float left;
    float right;
    float expected;  // compared bit for bit
};

// Neighbouring floats just below FLT_MAX lie 2^104, about 2.03e31, apart. Adding 1e31 is under
// half of that and rounds back to FLT_MAX, so a larger addend could turn the row into an overflow.
const ResultCase resultCases[] = {
    {Operation::divide, 1.0f, 3.0f, 0.333333343f},
    {Operation::divide, -7.0f, 2.0f, -3.5f},
    {Operation::divide, 0.0f, 5.0f, 0.0f},
    {Operation::divide, 1.0f, FLT_MAX,
     2.93873588e-39f},                         // below the normal range: rounds, no error
    {Operation::divide, 1e-30f, 1e30f, 0.0f},  // underflow to 0 is no error
    {Operation::multiply, 0.1f, 3.0f, 0.300000012f},
    {Operation::multiply, FLT_MAX, 1.0f, FLT_MAX},
    {Operation::multiply, -FLT_MAX, 0.0f, -0.0f},
    {Operation::add, 16777216.0f, 1.0f, 16777216.0f},  // 2^24 + 1 rounds back to 2^24
    {Operation::add, FLT_MAX, 1e31f, FLT_MAX},         // less than half a unit: rounds down, finite
    {Operation::subtract, 1.0f, 0.999999940f, 5.96046448e-8f},
    {Operation::subtract, -FLT_MAX, 1e31f, -FLT_MAX},
    {Operation::finite, FLT_MAX, 0.0f, FLT_MAX},
    {Operation::finite, -0.0f, 0.0f, -0.0f},
};

TEST(CheckedArithmetic, ResultsAreTheRoundedFloatResult) {
    for (const ResultCase& row : resultCases) {
        // No row here should raise an error, so the location is just a filler argument.
        const float result = apply(row.operation, row.left, row.right, ErrorLocation::axes);
        // Comparing bits tells -0.0f (0x80000000) from 0.0f, which == treats as equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(result), std::bit_cast<std::uint32_t>(row.expected))
            << nameOf(row.operation) << '(' << row.left << ", " << row.right << ") gave " << result
            << ", expected " << row.expected;
    }
}

// The location varies from row to row, so a function that always reported the same one would fail.
struct ErrorCase {
    Operation operation;
    float left;
    float right;
    ErrorCode code;
    ErrorLocation location;
};

// A zero divisor of either sign takes precedence, even for 0 / 0, whose quotient would be NaN. The
// smallest subnormal, 1.4e-45, is not zero: 1 divided by it is about 7e44, past FLT_MAX at 3.4e38,
// hence overflow.
const ErrorCase errorCases[] = {
    {Operation::divide, 1.0f, 0.0f, ErrorCode::divisionByZero, ErrorLocation::rayGeometry},
    {Operation::divide, 0.0f, 0.0f, ErrorCode::divisionByZero, ErrorLocation::travelTimes},
    {Operation::divide, 1.0f, -0.0f, ErrorCode::divisionByZero, ErrorLocation::plotMapping},
    {Operation::divide, FLT_MAX, 0.5f, ErrorCode::overflow, ErrorLocation::axes},
    {Operation::divide, 1.0f, 1.40129846e-45f, ErrorCode::overflow, ErrorLocation::modelDisplay},
    {Operation::divide, 1.0f, infinity, ErrorCode::overflow, ErrorLocation::travelTimes},
    {Operation::multiply, FLT_MAX, 2.0f, ErrorCode::overflow, ErrorLocation::rayGeometry},
    {Operation::multiply, -1e20f, 1e20f, ErrorCode::overflow, ErrorLocation::plotMapping},
    {Operation::multiply, infinity, 0.0f, ErrorCode::overflow, ErrorLocation::axes},
    {Operation::add, FLT_MAX, FLT_MAX, ErrorCode::overflow, ErrorLocation::travelTimes},
    {Operation::add, notANumber, 1.0f, ErrorCode::overflow, ErrorLocation::modelDisplay},
    {Operation::subtract, -FLT_MAX, FLT_MAX, ErrorCode::overflow, ErrorLocation::rayGeometry},
    {Operation::subtract, 1.0f, -infinity, ErrorCode::overflow, ErrorLocation::plotMapping},
    {Operation::finite, infinity, 0.0f, ErrorCode::overflow, ErrorLocation::axes},
    {Operation::finite, -infinity, 0.0f, ErrorCode::overflow, ErrorLocation::travelTimes},
    {Operation::finite, notANumber, 0.0f, ErrorCode::overflow, ErrorLocation::modelDisplay},
};

TEST(CheckedArithmetic, FaultsRaiseTheirErrorAtTheCallersLocation) {
    for (const ErrorCase& row : errorCases) {
        std::ostringstream context;
        context << nameOf(row.operation) << '(' << row.left << ", " << row.right << ')';
        // Stays in force to the end of the loop body, so a failure inside the macro below names
        // its row.
        SCOPED_TRACE(context.str());
        EXPECT_PROGRAM_ERROR(apply(row.operation, row.left, row.right, row.location), row.code,
                             row.location);
    }
}

}  // namespace
}  // namespace quentaro
