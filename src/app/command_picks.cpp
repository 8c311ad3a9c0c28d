// Picks by path through the exchange room, with its warnings and the choice of an .sgt file's
// shots turned into the lines a command writes on standard error.
#include "app/command_picks.h"

#include <algorithm>

#include "exchange/pick_source.h"
#include "host/whole_read.h"
#include "state/program_error.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// Both readers here take a path, get back one result that holds the data, the warnings and an
// optional error together, and pass the last two through noteOrRefuse before using the data. That
// call throws when there is an error, so the code after it works only on a reading that was
// accepted. The survey's lines are made before it because they end in one of two places: in the
// exception's text on a refusal, otherwise on the notes stream.
constexpr std::size_t warningsShown = 20;

}  // namespace

void noteOrRefuse(const std::string& path, const std::vector<InputProblem>& warnings,
                  const std::optional<InputProblem>& error, const std::vector<std::string>& after,
                  std::ostream& notes) {
    for (const std::string& line : warningLines(path, warnings)) notes << line << "\n";
    if (!error) return;
    // Unlike the warning lines, this message has no "quentaro: " of its own, since toldProblem
    // puts that before a file problem.
    std::string message = problemText(path, *error);
    for (const std::string& line : after) message += "\n" + line;
    throw FileError(message);
}

std::vector<std::string> warningLines(const std::string& path,
                                      const std::vector<InputProblem>& warnings) {
    std::vector<std::string> lines;
    const std::size_t shown = std::min(warnings.size(), warningsShown);
    for (std::size_t at = 0; at < shown; ++at)
        lines.push_back("quentaro: " + problemText(path, warnings[at]));
    // With 23 warnings, 20 lines are followed by one that says "3 more warnings like these"; with
    // exactly 20 there is no such line.
    if (warnings.size() > shown)
        lines.push_back("quentaro: " + shownInput(path) + ": " +
                        std::to_string(warnings.size() - shown) + " more warnings like these");
    return lines;
}

std::vector<std::string> surveyNoteLines(const std::string& path,
                                         const std::vector<std::string>& survey) {
    std::vector<std::string> lines;
    // Two leading spaces are the only mark of a table row, so a heading that began with them would
    // go out without its file name.
    for (const std::string& line : survey)
        lines.push_back(line.starts_with("  ") ? line
                                               : "quentaro: " + shownInput(path) + ": " + line);
    return lines;
}

PickReading readNotedPicks(const std::string& path, const ShotChoice& choice, std::ostream& notes) {
    PickReading reading = readPickSource(path, choice);
    const std::vector<std::string> survey = surveyNoteLines(path, reading.survey);
    // A refusal comes first, then the survey that shows what can be taken instead.
    noteOrRefuse(path, reading.warnings, reading.error, survey, notes);
    for (const std::string& line : survey) notes << line << "\n";
    if (pickFormatOf(path) == PickFormat::sgt)
        for (const std::string& line : reading.report)
            notes << "quentaro: " << shownInput(path) << ": " << line << "\n";
    return reading;
}

CommandPicks readCommandPicks(const std::string& path, const ShotChoice& choice,
                              std::ostream& notes) {
    const PickReading reading = readNotedPicks(path, choice, notes);
    const PickTable& table = reading.picks;
    // Filled by position, so the order must follow the members of CommandPicks: the last three are
    // all vectors of double, and a swap would still compile.
    CommandPicks picks{{},
                       reading.shotDistance,
                       reading.relief,
                       reading.rowElevations,
                       reading.rowPositions,
                       reading.shotPositions};
    // The table's rows count from 1: a pickCount of 3 copies rows 1, 2 and 3 and passes over
    // element 0, while the result counts from 0.
    for (std::size_t row = 1; row <= static_cast<std::size_t>(table.pickCount); ++row)
        picks.rows.push_back(table.rows[row]);
    return picks;
}

SgtContent readNotedSgt(const std::string& path, std::ostream& notes) {
    SgtReading reading = readSgtFile(path);
    noteOrRefuse(path, reading.content.warnings, reading.error, {}, notes);
    // A member of a local is not moved on return by itself; without std::move the content would be
    // copied.
    return std::move(reading.content);
}

}  // namespace quentaro
