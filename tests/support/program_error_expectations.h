// Expectations on the program's errors: which error a statement raises, code and location
// together, and the error (if any) an action raised, for tests that accept either outcome.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "state/program_error.h"

namespace quentaro::testing {

// The program error the action raised, or nothing when it ran to its end.
template <typename Action>
std::optional<ProgramError> programErrorOf(Action&& action) {
    try {
        action();
    } catch (const ProgramError& error) {
        return error;
    }
    return std::nullopt;
}

// An overflow or a division by zero: the faults that extreme numbers may raise.
inline bool isArithmeticFault(ErrorCode code) {
    return code == ErrorCode::overflow || code == ErrorCode::divisionByZero;
}

}  // namespace quentaro::testing

// Expects `statement` to raise the program error `expectedCode` at `expectedLocation`; codes and
// locations are shown as their numbers.
#define EXPECT_PROGRAM_ERROR(statement, expectedCode, expectedLocation)                        \
    do {                                                                                       \
        const std::optional<::quentaro::ProgramError> raised_ =                                \
            ::quentaro::testing::programErrorOf([&] { statement; });                           \
        if (!raised_) {                                                                        \
            ADD_FAILURE() << "no program error from " #statement;                              \
        } else {                                                                               \
            EXPECT_EQ(static_cast<int>(raised_->code), static_cast<int>(expectedCode))         \
                << #statement;                                                                 \
            EXPECT_EQ(static_cast<int>(raised_->location), static_cast<int>(expectedLocation)) \
                << #statement;                                                                 \
        }                                                                                      \
    } while (false)
