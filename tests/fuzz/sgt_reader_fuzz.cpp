// Arbitrary bytes as an .sgt file: the reader and the choice of the profile never crash and
// give only what a pick file can hold, with one elevation or none for each sensor and one for
// each row, all of them values a float holds; what they give, written as .sgt, reads back
// without a problem, and where the rows allow it (ascending distances, each with a pick) as
// the same rows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "exchange/exchange_numbers.h"
#include "exchange/pick_file_bytes.h"
#include "exchange/reversed_profile.h"
#include "exchange/sgt_reader.h"
#include "exchange/sgt_writer.h"

namespace {

using quentaro::PickTable;

void check(bool holds) {
    if (!holds) std::abort();
}

void checkContent(const quentaro::SgtContent& content) {
    for (double x : content.sensorX) check(quentaro::fitsFloat(x));
    // Pushed with each x, so a reading that stops part way keeps them in step too.
    check(content.sensorElevation.size() == content.sensorX.size());
    for (const std::optional<double>& z : content.sensorElevation)
        check(!z || quentaro::fitsFloat(*z));
    for (const quentaro::SgtPick& pick : content.picks) {
        check(pick.shot < content.sensorX.size() && pick.geophone < content.sensorX.size());
        check(quentaro::fitsFloat(pick.timeMs) && pick.line > 0);
    }
}

void checkTable(const PickTable& picks) {
    check(picks.pickCount >= 0 && picks.pickCount <= quentaro::maxPickRows);
    for (std::size_t row = 1; row <= static_cast<std::size_t>(picks.pickCount); ++row)
        check(std::isfinite(picks.rows[row].distance) &&
              std::isfinite(picks.rows[row].forwardTime) &&
              std::isfinite(picks.rows[row].reverseTime));
}

// One elevation a row, 0 where the sensor has none; the relief spans only the sensors that
// have one, so it is absent where every row is 0 and never wider than the rows' own span.
void checkElevations(const quentaro::PickReading& profile) {
    const auto& z = profile.rowElevations;
    check(z.size() == static_cast<std::size_t>(profile.picks.pickCount));
    for (double elevation : z) check(quentaro::fitsFloat(elevation));
    if (!profile.relief) {
        check(std::all_of(z.begin(), z.end(), [](double e) { return e == 0.0; }));
        return;
    }
    const auto [low, high] = std::minmax_element(z.begin(), z.end());
    check(!z.empty() && std::isfinite(*profile.relief) && *profile.relief >= 0.0 &&
          *profile.relief <= *high - *low);
}

// The rows that come back unchanged from .sgt: distances ascending from the forward shot, far
// enough apart for the choice of the shots, and each row with a pick of its own.
bool travelsUnchanged(const PickTable& picks) {
    const auto rows = static_cast<std::size_t>(picks.pickCount);
    if (rows == 0 || picks.rows[1].distance < 0.0f) return false;
    bool forward = false, reverse = false;
    for (std::size_t row = 1; row <= rows; ++row) {
        if (row > 1 && picks.rows[row].distance <= picks.rows[row - 1].distance) return false;
        if (picks.rows[row].forwardTime == 0.0f && picks.rows[row].reverseTime == 0.0f)
            return false;
        forward = forward || picks.rows[row].forwardTime != 0.0f;
        reverse = reverse || picks.rows[row].reverseTime != 0.0f;
    }
    const double tolerance = quentaro::samePositionTolerance;
    const auto first = static_cast<double>(picks.rows[1].distance);
    const auto last = static_cast<double>(picks.rows[rows].distance);
    return forward && reverse && last > first + 2.0 * tolerance && last > 2.0 * tolerance;
}

bool sameRows(const PickTable& a, const PickTable& b) {
    if (a.pickCount != b.pickCount) return false;
    for (std::size_t row = 1; row <= static_cast<std::size_t>(a.pickCount); ++row)
        if (a.rows[row].distance != b.rows[row].distance ||
            a.rows[row].forwardTime != b.rows[row].forwardTime ||
            a.rows[row].reverseTime != b.rows[row].reverseTime)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quentaro::SgtReading reading =
        quentaro::readSgt(std::string_view(reinterpret_cast<const char*>(data), size));
    checkContent(reading.content);
    if (reading.error) return 0;
    const quentaro::PickReading profile = quentaro::reversedProfileOf(reading.content, {});
    checkTable(profile.picks);
    if (profile.error) {
        check(profile.picks.pickCount == 0);
        return 0;
    }
    checkElevations(profile);
    // As the program would load it after a convert: seven digits each.
    PickTable saved;
    quentaro::readPickRowsOfBytes(quentaro::pickFileBytes(profile.picks), saved);
    check(saved.pickCount == profile.picks.pickCount);
    const quentaro::SgtWriting written = quentaro::sgtOfPicks(saved, std::nullopt);
    if (written.error) return 0;
    const quentaro::SgtReading again = quentaro::readSgt(written.text);
    check(!again.error && again.content.warnings.empty());
    if (!travelsUnchanged(saved)) return 0;
    const quentaro::PickReading back = quentaro::reversedProfileOf(again.content, {});
    check(!back.error && sameRows(back.picks, saved));
    return 0;
}
