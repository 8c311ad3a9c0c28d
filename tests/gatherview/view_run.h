// The gather view run for the tests: scripted keys, the fixture's records and picks, a save
// that keeps what it is handed, and the text of the graphics screen's rows.
#pragma once

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "gatherview/gather_fixture.h"
#include "gatherview/gather_view.h"
#include "support/scripted_console.h"

namespace quentaro::testing {

// The fixture's sample interval.
constexpr double interval = 0.0005;

// Text of a row of the graphics screen, from the characters written into its cells.
inline std::string graphicsRow(const Console& console, std::int16_t row) {
    std::string text;
    for (std::int16_t column = 1; column <= screenColumns; ++column) {
        const char character = console.graphics().cellCharacter(row, column);
        text.push_back(character == '\0' ? ' ' : character);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A save that keeps what it was handed, or fails with `failure`.
struct SavingRig {
    std::vector<std::vector<GatherPicks>> saved;
    std::optional<std::string> failure;
    PickSaving saving() {
        return {"'picks.sgt'", [this](const std::vector<GatherPicks>& picks) {
                    if (failure) return failure;
                    saved.push_back(picks);
                    return std::optional<std::string>();
                }};
    }
};

// The view run on scripted keys until they run out (the fixture's record and picks by default).
struct ViewRun {
    explicit ViewRun(std::string keys, std::vector<ShotRecord> shown = {},
                     std::optional<std::vector<GatherPicks>> givenPicks = {})
        : records(shown.empty() ? std::vector<ShotRecord>{syntheticRecord({})} : std::move(shown)),
          screen(std::move(keys)) {
        std::vector<GatherPicks> picks;
        if (givenPicks)
            picks = *givenPicks;
        else
            for (const ShotRecord& record : records) picks.push_back(onsetPicks(record));
        outcome = showGatherView(screen.console, records, picks, rig.saving());
    }
    const TracePick& pick(std::size_t trace, std::size_t record = 0) const {
        return outcome.picks[record][trace];
    }
    std::string row(std::int16_t at) const { return graphicsRow(screen.console, at); }

    std::vector<ShotRecord> records;
    SavingRig rig;
    ScriptedConsole screen;
    GatherViewOutcome outcome;
};

// A test's name for a key sequence: letters as they are, others by their code.
inline std::string keyName(const std::string& keys) {
    std::string name = "keys_";
    for (const char key : keys)
        name += std::isalnum(static_cast<unsigned char>(key)) != 0
                    ? std::string(1, key)
                    : "x" + std::to_string(static_cast<int>(static_cast<unsigned char>(key)));
    return name;
}

inline double onsetTime(std::size_t trace) {
    return static_cast<double>(onsetSample(trace)) * interval;
}

}  // namespace quentaro::testing
