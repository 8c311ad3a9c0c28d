// The words of the gather view: the rows that name the record and the trace with its pick, the
// message after a save, the question before quitting, and the numbers in them.
#pragma once

#include <string>

#include "gatherview/gather_view_state.h"

namespace quentaro {

inline constexpr std::string_view quitQuestion =
    "The picks changed since they were saved. Quit without saving (Y/N)?";

// Seconds as milliseconds with `decimals` digits after the point: "23.75".
std::string millisecondsText(double seconds, int decimals = 1);
// Metres with two decimals: "-2.50".
std::string metresText(double metres);

// Row 1: the record, its shot and its sampling, and how the traces are shown.
std::string recordLine(const GatherViewState& state);
// Row 2: the current trace and its pick.
std::string traceLine(const GatherViewState& state);

// The file name without its directories, as the record line shows it.
std::string recordName(const ShotRecord& record);

}  // namespace quentaro
