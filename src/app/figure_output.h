// What the commands that draw a report figure share: the --plot option as a row of their option
// tables, the refusal of an output file that is one of the run's inputs, and the unit the
// figure's axes are labelled in.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "state/program_state.h"

namespace quentaro {

// Takes the figure's path into `plotPath`, or says in words why its extension cannot be drawn.
std::string takePlotPath(std::optional<std::string>& plotPath, const std::string& value);

// The --plot row with the command's own description of its figure, for a command whose
// settings hold the path as `plotPath`.
template <class Settings>
constexpr OptionRow<Settings> plotRow(std::string_view help) {
    return {{"plot", '\0', "FILE", help}, [](Settings& settings, const std::string& value) {
                return takePlotPath(settings.plotPath, value);
            }};
}

// "will not write over the input 'INPUT'" for the first of `outputs` that is the pick file or
// the model file read, "two outputs are the same file 'OUTPUT'" for one that is another of
// them; nothing when each is a file of its own.
std::optional<std::string> outputRefusal(std::initializer_list<std::optional<std::string>> outputs,
                                         const std::string& picksPath,
                                         const std::optional<std::string>& modelPath);

// The unit of the figure's distances: the model's (the picks' or the model file's), else metres.
std::string figureUnits(const ModelParameters& parameters);

}  // namespace quentaro
