// Sensors are numbered in the order of their x, so that a file of a line reads along it.
// Positions are written in the shortest form that reads back as the same double.
#include "picking/record_picks_sgt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <set>
#include <utility>

#include "host/file_faults.h"
#include "state/program_error.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

std::string numberText(double value) {
    // Negative zero compares equal to 0.0, so this assignment is what drops its sign.
    if (value == 0.0) value = 0.0;  // no "-0"
    // Fixed notation, as every .sgt reader takes it; a double's shortest fixed form fits.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    // to_chars adds no terminating null; result.ptr marks the end of the digits.
    return std::string(buffer.data(), result.ptr);
}

// Times and uncertainties to the microsecond, far below any sample interval: a sample's time
// reads as "0.0065", not as the "0.006500000000000001" its sum in binary gives.
std::string secondsText(double value) {
    std::array<char, 400> buffer{};
    // Six decimals keep even the largest double, 309 digits before the point, within the buffer.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 6);
    // The six decimals guarantee a point in every finite number, so the stripping never reaches
    // the zeros of the whole part: "10.000000" becomes "10." and then "10".
    std::string text(buffer.data(), result.ptr);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A tiny negative value such as -0.0000001 rounds to "-0.000000" and arrives here as "-0".
    return text == "-0" ? "0" : text;
}

// Both conditions matter: a time still held by a pick in another state, such as deleted, doesn't
// count. SgtLayout::add relies on this test having passed.
bool hasTime(const TracePick& pick) {
    return pick.time && (pick.state == PickState::picked || pick.state == PickState::fromTrend);
}

struct Sensor {
    double x = 0.0;
    std::optional<double> elevation;
};

// Gathers sensors and measurements while the records are walked; text() then numbers and writes
// them. Measurements and pairs refer to sensors by their index in sensors_, so that vector may
// grow but must not be reordered or shortened.
class SgtLayout {
  public:
    // Finds or adds the sensor at a place, comparing x alone. The first x seen stays the
    // reference: after 10.0, a place at 10.0005 is the same sensor, while 10.0015 becomes a new
    // one.
    std::size_t sensorAt(const LinePosition& place) {
        for (std::size_t index = 0; index < sensors_.size(); ++index)
            if (std::fabs(sensors_[index].x - place.x) <= sameSensorTolerance) {
                // The first elevation known for a sensor is kept; a later place only fills a gap.
                if (!sensors_[index].elevation) sensors_[index].elevation = place.elevation;
                return index;
            }
        sensors_.push_back({place.x, place.elevation});
        return sensors_.size() - 1;
    }

    // A second pick of one shot and geophone (a repeated shot at one place) would be refused
    // by every reader; the first stays.
    bool add(std::size_t shot, std::size_t geophone, const TracePick& pick) {
        // The pair is ordered, so shot 2 into geophone 5 and shot 5 into geophone 2 are both kept.
        if (!pairs_.emplace(shot, geophone).second) return false;
        lines_.push_back({shot, geophone, *pick.time, pick.uncertainty});
        return true;
    }

    // Returns the file's content and also appends to the warnings and report of `result`; the
    // caller stores the returned text.
    std::string text(RecordPicksText& result) const {
        std::vector<std::size_t> order(sensors_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Indices are sorted instead of the sensors, because the measurements still point at the
        // original places.
        std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return sensors_[a].x < sensors_[b].x;
        });
        std::vector<std::size_t> number(sensors_.size());
        // Turns the order round, from rank to index into index to number, counted from 1. Sensors
        // met at x 20, 0, 10 give order {1, 2, 0} and numbers {3, 1, 2}.
        for (std::size_t rank = 0; rank < order.size(); ++rank) number[order[rank]] = rank + 1;
        std::string text = std::to_string(sensors_.size()) + " # shot/geophone points\n#x y\n";
        std::size_t withoutHeight = 0;
        for (std::size_t index : order) {
            const Sensor& sensor = sensors_[index];
            if (!sensor.elevation) ++withoutHeight;
            text += numberText(sensor.x) + " " + numberText(sensor.elevation.value_or(0.0)) + "\n";
        }
        // The warning is for a mixture only; when no sensor has an elevation, every y is 0 without
        // one.
        if (withoutHeight > 0 && withoutHeight < sensors_.size())
            result.warnings.push_back(std::to_string(withoutHeight) + " of " +
                                      std::to_string(sensors_.size()) +
                                      " positions have no elevation: written as 0");
        text += std::to_string(lines_.size()) + " # measurements\n#s g t err\n";
        for (const Line& line : lines_)
            text += std::to_string(number[line.shot]) + " " +
                    std::to_string(number[line.geophone]) + " " + secondsText(line.time) + " " +
                    secondsText(line.uncertainty) + "\n";
        result.report.push_back("sensors: " + std::to_string(sensors_.size()));
        result.report.push_back("picks: " + std::to_string(lines_.size()));
        return text;
    }

  private:
    struct Line {
        std::size_t shot, geophone;
        double time, uncertainty;
    };
    std::vector<Sensor> sensors_;
    std::vector<Line> lines_;
    std::set<std::pair<std::size_t, std::size_t>> pairs_;
};

// Returns the first position that is missing, or nothing. The source is needed even if no trace
// has a time, a receiver only where its trace has one.
std::optional<std::string> positionProblem(const ShotRecord& record, const GatherPicks& picks) {
    const std::string name = shownInput(record.file);
    if (!record.sourceGiven)
        return name + ": the source's position is not known (give --source-positions)";
    for (std::size_t index = 0; index < picks.size() && index < record.traces.size(); ++index)
        if (hasTime(picks[index]) && !record.traces[index].receiverGiven)
            return name + ": the position of channel " +
                   std::to_string(record.traces[index].channel) +
                   " is not known (give --receiver-positions)";
    return std::nullopt;
}

}  // namespace

RecordPicksText sgtOfRecordPicks(const std::vector<ShotRecord>& records,
                                 const std::vector<GatherPicks>& picks) {
    RecordPicksText result;
    SgtLayout layout;
    // Entries beyond the shorter of the two lists are ignored.
    for (std::size_t r = 0; r < records.size() && r < picks.size(); ++r) {
        if (auto problem = positionProblem(records[r], picks[r])) {
            result.error = problem;
            return result;
        }
        // The shot becomes a sensor even when none of its traces yields a measurement.
        const std::size_t shot = layout.sensorAt(records[r].source);
        for (std::size_t index = 0; index < picks[r].size() && index < records[r].traces.size();
             ++index) {
            if (!hasTime(picks[r][index])) continue;
            // Skipped before sensorAt is called, so a time that is infinite or not a number adds
            // no sensor.
            if (!std::isfinite(*picks[r][index].time)) continue;
            const Trace& trace = records[r].traces[index];
            // A refused pair was stored earlier with the same indices, so a repeat never adds a
            // sensor.
            if (!layout.add(shot, layout.sensorAt(trace.receiver), picks[r][index]))
                result.warnings.push_back(shownInput(records[r].file) + ": channel " +
                                          std::to_string(trace.channel) +
                                          " repeats a pick of the same shot and geophone; the "
                                          "first is kept");
        }
    }
    result.text = layout.text(result);
    return result;
}

RecordPicksText writeRecordPicks(const std::filesystem::path& path,
                                 const std::vector<ShotRecord>& records,
                                 const std::vector<GatherPicks>& picks) {
    RecordPicksText result = sgtOfRecordPicks(records, picks);
    // Thrown before the file is touched, so a file already at `path` stays as it was.
    if (result.error)
        throw FileError(*result.error + "; " + shownInput(path.string()) + " is not written");
    if (auto fault = replaceFileWhole(path, result.text)) throw FileError(*fault);
    return result;
}

}  // namespace quentaro
