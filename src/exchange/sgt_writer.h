// The pick table written in the unified data format (".sgt"), in the layout every reader takes:
// the sensor count, "#x y", the positions, the measurement count, "#s g t", one pick a line in
// seconds, LF line ends. The forward shot stands at x = 0, each row's geophone at its distance.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exchange/input_problem.h"
#include "state/program_state.h"

namespace quentaro {

struct SgtWriting {
    std::string text;
    std::vector<std::string> report;     // the sensors and picks written
    std::vector<InputProblem> warnings;  // rows that hold no pick; line = row
    std::optional<InputProblem> error;   // nothing can be written; line = row
};

// The reverse shot stands at `reverseShot`, by default at the largest distance. Zero times are
// not picks and are left out.
SgtWriting sgtOfPicks(const PickTable& picks, std::optional<float> reverseShot);

}  // namespace quentaro
