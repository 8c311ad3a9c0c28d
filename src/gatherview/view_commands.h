// The keys of the gather view as data: which key does what, and the help lines that list them.
// Only printable keys: the console hands the screens characters, not cursor keys.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quentaro {

enum class ViewAction : std::uint8_t {
    nextTrace,
    previousTrace,
    nextRecord,
    previousRecord,
    pickLater,  // one sample
    pickEarlier,
    pickMuchLater,  // pickStepSamples samples
    pickMuchEarlier,
    snapToOnset,
    deletePick,
    restorePick,
    gainUp,
    gainDown,
    switchAgc,
    windowShorter,
    windowLonger,
    save,
    quit,
};

struct ViewCommand {
    char key;
    ViewAction action;
};

// The larger step of a pick, in samples.
constexpr int pickStepSamples = 10;

inline constexpr std::array<ViewCommand, 21> viewCommands{{
    {'l', ViewAction::nextTrace},     {'h', ViewAction::previousTrace},
    {'n', ViewAction::nextRecord},    {'p', ViewAction::previousRecord},
    {'j', ViewAction::pickLater},     {'k', ViewAction::pickEarlier},
    {'J', ViewAction::pickMuchLater}, {'K', ViewAction::pickMuchEarlier},
    {'o', ViewAction::snapToOnset},   {'d', ViewAction::deletePick},
    {'r', ViewAction::restorePick},   {'+', ViewAction::gainUp},
    {'=', ViewAction::gainUp},        {'-', ViewAction::gainDown},
    {'a', ViewAction::switchAgc},     {'z', ViewAction::windowShorter},
    {'Z', ViewAction::windowLonger},  {'s', ViewAction::save},
    {'q', ViewAction::quit},          {'Q', ViewAction::quit},
    {'\x1b', ViewAction::quit},
}};

// The two bottom rows of the view, each at most 80 characters.
inline constexpr std::array<std::string_view, 2> viewHelpLines{
    "h/l trace  n/p record  j/k pick  J/K by 10 samples  o onset  d delete  r restore",
    "j/k move the pick by 1 sample  +/- gain  a AGC  z/Z time in/out  s save  q quit",
};

std::optional<ViewAction> viewActionOf(char key);

}  // namespace quentaro
