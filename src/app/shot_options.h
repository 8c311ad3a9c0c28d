// The options that choose the reversed profile of an .sgt file (--forward-shot X, --reverse-shot
// X, --geophones FROM:TO), as rows any subcommand adds to its own option table, with the taking
// of their values; and the reading of positions that every option holding them shares.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "exchange/reversed_profile.h"

namespace quentaro {

// A position in metres: a whole number text ("12.5", "-3", "+4", "1e2") that a float holds.
std::optional<double> positionOf(std::string_view text);

// Positions parted by `separator`; nothing where a part is no position.
std::optional<std::vector<double>> positionListOf(std::string_view text, char separator);

// `count` positions parted by colons ("FROM:TO"); nothing where the text holds another count of
// parts or a part that is no position.
std::optional<std::vector<double>> positionsOf(std::string_view text, std::size_t count);

// "--NAME takes FORM, not 'VALUE'": the one wording of a refused value of positions.
std::string positionRefusal(std::string_view name, std::string_view form, const std::string& value);

// Each takes the value into the choice, or says in words why it cannot.
std::string takeForwardShot(ShotChoice& choice, const std::string& value);
std::string takeReverseShot(ShotChoice& choice, const std::string& value);
std::string takeGeophoneRange(ShotChoice& choice, const std::string& value);

inline constexpr OptionForm forwardShotForm{
    "forward-shot", '\0', "X",
    "the forward shot of an .sgt file: the one at position X\n"
    "(metres); by default the one at or nearest before the\n"
    "first geophone"};
inline constexpr OptionForm reverseShotForm{
    "reverse-shot", '\0', "X",
    "the reverse shot of an .sgt file: the one at position X;\n"
    "by default the one at or nearest after the last geophone"};
inline constexpr OptionForm geophoneRangeForm{
    "geophones", '\0', "FROM:TO", "only an .sgt file's geophones from position FROM to TO"};

// The two shot rows, for a command whose settings hold the choice as `choice`.
template <class Settings>
constexpr std::array<OptionRow<Settings>, 2> shotRows() {
    return {{
        {forwardShotForm,
         [](Settings& s, const std::string& value) { return takeForwardShot(s.choice, value); }},
        {reverseShotForm,
         [](Settings& s, const std::string& value) { return takeReverseShot(s.choice, value); }},
    }};
}

// The two shot rows and the geophone range.
template <class Settings>
constexpr std::array<OptionRow<Settings>, 3> shotOptionRows() {
    return joinedRows(shotRows<Settings>(), std::array<OptionRow<Settings>, 1>{{
                                                {geophoneRangeForm,
                                                 [](Settings& s, const std::string& value) {
                                                     return takeGeophoneRange(s.choice, value);
                                                 }},
                                            }});
}

}  // namespace quentaro
