// What the error trap does with each kind of error that is not a disk error: the two arithmetic
// errors report themselves and lead back to the menu after one key, anything else ends the
// program with status 1 and its error line left on the screen.
#include "flow/error_trap.h"

#include <gtest/gtest.h>

#include "support/scenario.h"

namespace quentaro::testing {
namespace {

struct TrapCase {
    const char* name;
    ErrorCode code;
    Step next;
    int exitStatus;
    const char* secondRow;
};

const TrapCase trapCases[] = {
    {"overflow", ErrorCode::overflow, Step::menuEntry, 0, "Press any key to return to the menu."},
    {"division by zero", ErrorCode::divisionByZero, Step::menuEntry, 0,
     "Press any key to return to the menu."},
    {"an error of no other kind", static_cast<ErrorCode>(5), Step::end, 1,
     "                                    "},
};

TEST(ErrorTrap, ArithmeticErrorsReturnToTheMenuAndAnyOtherEndsTheProgram) {
    for (const TrapCase& c : trapCases) {
        Scenario s("x");
        const TrapOutcome outcome = errorTrap(s.session(), {c.code, ErrorLocation::travelTimes});
        EXPECT_EQ(outcome.next, c.next) << c.name;
        EXPECT_EQ(outcome.exitStatus, c.exitStatus) << c.name;
        EXPECT_EQ(s.textAt(1, 1, 7), "Error #") << c.name;
        EXPECT_EQ(s.textAt(1, 43, 7), " 5200  ") << c.name;
        EXPECT_EQ(s.textAt(2, 1, 36), c.secondRow) << c.name;
    }
}

}  // namespace
}  // namespace quentaro::testing
