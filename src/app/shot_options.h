// The options that choose the reversed profile of an .sgt file (--forward-shot X, --reverse-shot
// X, --geophones FROM:TO), as rows any subcommand adds to its own getopt_long table, with the
// taking of their values and their help lines.
#pragma once

#include <getopt.h>

#include <array>
#include <string>
#include <string_view>

#include "exchange/reversed_profile.h"

namespace quentaro {

// What getopt_long returns for them: beyond every character a short option can have.
enum ShotOptionCode : int {
    forwardShotOption = 0x1000,
    reverseShotOption,
    geophonesOption,
};

// To insert into a table before its closing row of zeros.
inline constexpr std::array<option, 3> shotOptionRows{{
    {"forward-shot", required_argument, nullptr, forwardShotOption},
    {"reverse-shot", required_argument, nullptr, reverseShotOption},
    {"geophones", required_argument, nullptr, geophonesOption},
}};

struct ShotOptionTaken {
    bool isShotOption = false;  // the code is one of the three
    std::string problem;        // empty when the value was taken
};

// Takes the value of the option getopt_long returned as `code` into `choice`.
ShotOptionTaken takeShotOption(int code, std::string_view value, ShotChoice& choice);

// Their lines for --help, each ending in a line end.
inline constexpr std::string_view shotOptionsHelp =
    "  --forward-shot X     the forward shot: the one at position X (metres); by\n"
    "                       default the one at or nearest before the first geophone\n"
    "  --reverse-shot X     the reverse shot: the one at position X; by default\n"
    "                       the one at or nearest after the last geophone\n"
    "  --geophones FROM:TO  only the geophones from position FROM to TO\n";

}  // namespace quentaro
