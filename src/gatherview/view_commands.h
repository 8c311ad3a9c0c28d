// The keys of the gather view as data: which key does what, and the help lines that list them.
// Every command has a printable key, so that key files and terminals without cursor keys reach
// it; the cursor and page keys do what a user expects of them besides.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/keys.h"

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

struct ViewCursorCommand {
    Key::Cursor cursor;
    ViewAction action;
};

// Time grows downwards: up moves a pick earlier.
inline constexpr std::array<ViewCursorCommand, 6> viewCursorCommands{{
    {Key::Cursor::right, ViewAction::nextTrace},
    {Key::Cursor::left, ViewAction::previousTrace},
    {Key::Cursor::pageDown, ViewAction::nextRecord},
    {Key::Cursor::pageUp, ViewAction::previousRecord},
    {Key::Cursor::down, ViewAction::pickLater},
    {Key::Cursor::up, ViewAction::pickEarlier},
}};

// The two bottom rows of the view, each at most 80 characters.
inline constexpr std::array<std::string_view, 2> viewHelpLines{
    "h/l or arrows trace  k/j or arrows pick by 1  K/J by 10  p/n or PgUp/PgDn record",
    "o onset  d delete  r restore  +/- gain  a AGC  z/Z time in/out  s save  q quit",
};

std::optional<ViewAction> viewActionOf(const Key& key);

}  // namespace quentaro
