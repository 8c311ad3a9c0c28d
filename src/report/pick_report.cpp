// Times in milliseconds and positions in metres, as the rest of the program shows them.
#include "report/pick_report.h"

#include <array>

#include "report/report_numbers.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

const char* stateName(PickState state) {
    switch (state) {
        case PickState::picked:
            return "picked";
        case PickState::fromTrend:
            return "from the trend";
        case PickState::dead:
            return "dead";
        case PickState::deleted:
            return "deleted";
        default:
            return "left out";
    }
}

std::string headingOf(const ShotRecord& record) {
    std::size_t samples = 0;
    for (const Trace& trace : record.traces) samples = std::max(samples, trace.samples.size());
    std::string text = shownInput(record.file) + ": " + record.format;
    text += record.sourceGiven ? "; source at " + sentenceNumber(record.source.x, 2) + " m"
                               : "; source position not known";
    text += "\n  " + std::to_string(record.traces.size()) + " traces of up to " +
            std::to_string(samples) + " samples, " +
            sentenceNumber(record.sampleInterval * 1000.0, 3) + " ms apart, the first at " +
            sentenceNumber(record.firstSampleTime * 1000.0, 3) + " ms";
    return text + "\n";
}

std::string countsOf(const GatherPicks& picks) {
    std::array<std::size_t, 5> counts{};
    for (const TracePick& pick : picks) ++counts[static_cast<std::size_t>(pick.state)];
    return "  " + std::to_string(counts[0] + counts[1]) + " of " + std::to_string(picks.size()) +
           " traces picked (" + std::to_string(counts[1]) + " from the neighbours' trend), " +
           std::to_string(counts[2]) + " dead, " + std::to_string(counts[3] + counts[4]) +
           " left out\n";
}

std::string traceLine(const Trace& trace, const TracePick& pick) {
    std::string line = "  " + padded(std::to_string(trace.channel), 7) + " " +
                       (trace.receiverGiven ? columnText(trace.receiver.x, 9, 2) : padded("-", 9)) +
                       " ";
    if (pick.time)
        line += columnText(*pick.time * 1000.0, 9, 2) + " " +
                columnText(pick.uncertainty * 1000.0, 8, 2) + "  ";
    else
        line += padded("-", 9) + " " + padded("-", 8) + "  ";
    line += stateName(pick.state);
    if (!pick.reason.empty()) line += ": " + shownInput(pick.reason);
    return line + "\n";
}

}  // namespace

std::string pickReportText(const std::vector<ShotRecord>& records,
                           const std::vector<GatherPicks>& picks) {
    std::string text;
    for (std::size_t r = 0; r < records.size() && r < picks.size(); ++r) {
        const ShotRecord& record = records[r];
        text += (r > 0 ? "\n" : "") + headingOf(record);
        for (const std::string& note : record.notes) text += "  " + shownInput(note) + "\n";
        text += countsOf(picks[r]);
        text += "  channel     x (m) time (ms) err (ms)  state\n";
        for (std::size_t t = 0; t < record.traces.size() && t < picks[r].size(); ++t)
            text += traceLine(record.traces[t], picks[r][t]);
    }
    return text;
}

void tellOddities(const ShotRecord& record, std::ostream& errors) {
    for (const std::string& oddity : record.oddities)
        errors << "quentaro pick: " << shownInput(record.file) << ": " << shownInput(oddity)
               << "\n";
}

}  // namespace quentaro
