// The reversed profile taken from the picks of many shots: a forward shot, a reverse shot and
// the geophones picked from them, as pick table rows (distance from the forward shot, forward
// and reverse time in milliseconds), with a report of the choice and of the picks missing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exchange/input_problem.h"
#include "exchange/sgt_reader.h"
#include "state/program_state.h"

namespace quentaro {

// Geophones from one position to another, both included, in metres.
struct GeophoneRange {
    double from = 0.0;
    double to = 0.0;
};

// What the user chose; each unset part is chosen from the picks.
struct ShotChoice {
    std::optional<double> forwardShot;  // position in metres
    std::optional<double> reverseShot;
    std::optional<GeophoneRange> geophones;

    bool empty() const { return !forwardShot && !reverseShot && !geophones; }
};

// Pick table rows read from a file of another program, or from a pick file.
struct PickReading {
    PickTable picks;
    std::vector<std::string> report;     // what was taken: the shots, the geophones, the spacing
    std::vector<InputProblem> warnings;  // what was left out or is missing
    std::optional<InputProblem> error;   // nothing can be taken; picks are then empty
    // For an .sgt file of more shots or geophones than one profile takes, when the choice was
    // not all given or failed: what the file holds and the pairs that can be taken.
    std::vector<std::string> survey;
    // From the forward to the reverse shot, in the picks' distance unit, when the file names its
    // shots (an .sgt file): the model's spread, which the geophones need not reach.
    std::optional<float> shotDistance;
    // The highest less the lowest elevation of the geophones taken (metres), for a file that
    // gives heights (an .sgt file).
    std::optional<double> relief;
    // The elevation of each row's geophone (metres), 0 where the file gives none; empty for a
    // file without heights (a pick time file).
    std::vector<double> rowElevations;
    // The file's own positions (metres) of each row's geophone and of the forward and the reverse
    // shot, in double precision; empty for a pick time file, whose distances are its frame.
    std::vector<double> rowPositions;
    std::vector<double> shotPositions;
};

// The model's surface is flat: geophones whose heights differ by more than 2 % of the spread
// are said not to fit it, in the words every command uses; nothing for less, or no heights.
std::optional<std::string> reliefWarning(std::optional<double> relief, double spreadLength);

// Two sensors at most this far apart (metres) stand at one position for the choice.
constexpr double samePositionTolerance = 0.001;

// By default the forward shot is the one at or nearest before the first geophone and the
// reverse shot the one at or nearest after the last; the geophones are the sensors picked from
// either, in order of position, at most 24.
PickReading reversedProfileOf(const SgtContent& content, const ShotChoice& choice);

}  // namespace quentaro
