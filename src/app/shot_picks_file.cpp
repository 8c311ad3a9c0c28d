// Sensors are told apart by their position along the line; the elevation, where known, is the
// second column, as the .sgt readers of profiles take it.
#include "app/shot_picks_file.h"

#include <array>
#include <charconv>
#include <map>

namespace quentaro {
namespace {

std::string numberText(double value) {
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // 24 characters at the longest, so the buffer holds every value.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Numbers the positions from 1 in the order they are first met. The map finds a number by x and
// the vector keeps the rows in that same order, so the two must grow together: row n of the text
// is sensor n.
class Sensors {
  public:
    std::size_t numberOf(const LinePosition& position) {
        // The size is taken before the insertion, so the first position gets 1. A known x keeps
        // its old number.
        const auto [at, isNew] = numbers_.try_emplace(position.x, numbers_.size() + 1);
        if (isNew) elevations_.push_back({position.x, position.elevation.value_or(0.0)});
        return at->second;
    }
    std::string text() const {
        std::string text = std::to_string(elevations_.size()) + " # shot/geophone points\n#x y\n";
        for (const auto& [x, elevation] : elevations_)
            text += numberText(x) + " " + numberText(elevation) + "\n";
        return text;
    }

  private:
    std::map<double, std::size_t> numbers_;
    std::vector<std::pair<double, double>> elevations_;
};

}  // namespace

std::string sgtOfShotPicks(const std::vector<ShotRecord>& records,
                           const std::vector<GatherPicks>& picks) {
    Sensors sensors;
    std::string measurements;
    std::size_t count = 0;
    for (std::size_t record = 0; record < records.size() && record < picks.size(); ++record) {
        // Sources and receivers are numbered before their picks are looked at, so a sensor without
        // a timed pick still has its row.
        const std::size_t shot = sensors.numberOf(records[record].source);
        for (std::size_t trace = 0; trace < records[record].traces.size(); ++trace) {
            const std::size_t geophone = sensors.numberOf(records[record].traces[trace].receiver);
            if (trace >= picks[record].size() || !picks[record][trace].time) continue;
            const TracePick& pick = picks[record][trace];
            measurements += std::to_string(shot) + " " + std::to_string(geophone) + " " +
                            numberText(*pick.time) + " " + numberText(pick.uncertainty) + "\n";
            ++count;
        }
    }
    // The sensor table stands first in the text but is complete only after the loop, hence the
    // measurements gathered apart.
    return sensors.text() + std::to_string(count) + " # measurements\n#s g t err\n" + measurements;
}

}  // namespace quentaro
