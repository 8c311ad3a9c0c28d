// Picks by path through the exchange room, with its warnings and the choice of an .sgt file's
// shots turned into the lines a command writes on standard error.
#include "app/command_picks.h"

#include <algorithm>

#include "exchange/pick_source.h"
#include "host/whole_read.h"

namespace quentaro {
namespace {

constexpr std::size_t warningsShown = 20;

}  // namespace

std::vector<std::string> warningLines(const std::string& path,
                                      const std::vector<InputProblem>& warnings) {
    std::vector<std::string> lines;
    const std::size_t shown = std::min(warnings.size(), warningsShown);
    for (std::size_t at = 0; at < shown; ++at)
        lines.push_back("quentaro: " + problemText(path, warnings[at]));
    if (warnings.size() > shown)
        lines.push_back("quentaro: " + path + ": " + std::to_string(warnings.size() - shown) +
                        " more warnings like these");
    return lines;
}

PickReading readNotedPicks(const std::string& path, const ShotChoice& choice, std::ostream& notes) {
    PickReading reading = readPickSource(path, choice);
    for (const std::string& line : warningLines(path, reading.warnings)) notes << line << "\n";
    if (reading.error) throw FileError(problemText(path, *reading.error));
    if (pickFormatOf(path) == PickFormat::sgt)
        for (const std::string& line : reading.report)
            notes << "quentaro: " << path << ": " << line << "\n";
    return reading;
}

CommandPicks readCommandPicks(const std::string& path, const ShotChoice& choice,
                              std::ostream& notes) {
    const PickReading reading = readNotedPicks(path, choice, notes);
    const PickTable& table = reading.picks;
    CommandPicks picks{{}, reading.shotDistance};
    for (std::size_t row = 1; row <= static_cast<std::size_t>(table.pickCount); ++row)
        picks.rows.push_back(table.rows[row]);
    return picks;
}

}  // namespace quentaro
