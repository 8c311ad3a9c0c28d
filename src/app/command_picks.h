// The picks of a file named on a command's line, the one way the commands read picks: a pick
// time file (.PTF) or an .sgt file through the choice of its shots.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/pick_rows.h"
#include "exchange/input_problem.h"
#include "exchange/reversed_profile.h"

namespace quentaro {

// The rows of a command's pick file, and the distance between its shots where the file names
// them (an .sgt file).
struct CommandPicks {
    PickRows rows;
    std::optional<float> shotDistance;
    std::optional<double> relief;       // metres, of the geophones of an .sgt file
    std::vector<double> rowElevations;  // metres, of each row's geophone in an .sgt file
    std::vector<double> rowPositions;   // the .sgt file's own, of each row's geophone
    std::vector<double> shotPositions;  // the .sgt file's own, of the forward and reverse shot
};

// The reading of the file. The warnings of the reading, and for an .sgt file the shots and the
// geophones taken, go to `notes` (standard error: standard output is the command's data). A
// file that cannot be read or gives no rows throws FileError "FILE line N: WHAT" (or "FILE:
// WHAT") once its warnings are written, followed by the lines of its survey where it has one.
PickReading readNotedPicks(const std::string& path, const ShotChoice& choice, std::ostream& notes);

// The same, as rows.
CommandPicks readCommandPicks(const std::string& path, const ShotChoice& choice,
                              std::ostream& notes);

// Every shot of an .sgt file, its warnings on `notes` in the same way; a file that cannot be read
// or taken whole throws FileError once its warnings are written.
SgtContent readNotedSgt(const std::string& path, std::ostream& notes);

// The survey of an .sgt file as lines for standard error: its headings after "quentaro: FILE: ",
// its table rows as they are.
std::vector<std::string> surveyNoteLines(const std::string& path,
                                         const std::vector<std::string>& survey);

// The warnings on `notes`; then the refusal, when there is one, thrown as a FileError with the
// lines `after` it.
void noteOrRefuse(const std::string& path, const std::vector<InputProblem>& warnings,
                  const std::optional<InputProblem>& error, const std::vector<std::string>& after,
                  std::ostream& notes);

// "quentaro: FILE line N: WHAT" for each warning, at most the first 20 and then how many more:
// a file with a fault on every line would bury the rest.
std::vector<std::string> warningLines(const std::string& path,
                                      const std::vector<InputProblem>& warnings);

}  // namespace quentaro
