// Numbers are written with a fixed count of decimals, the shortest exact text being no help in a
// row read at a glance; every file name passes through shownInput.
#include "gatherview/view_texts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "console/text_screen.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// A number that does not fit the buffer, such as 1e70 with its 71 digits, shows as "?" just as a
// non-finite one does.
std::string fixedText(double value, int decimals) {
    if (!std::isfinite(value)) return "?";
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    if (result.ec != std::errc{}) return "?";
    std::string text(buffer.data(), result.ptr);
    // Only a text made up of zeros loses its sign: -0.001 with two decimals becomes "0.00", while
    // -0.01 stays "-0.01".
    if (text.starts_with("-") && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);  // no "-0.00"
    return text;
}

std::string fitted(std::string text) {
    if (text.size() > static_cast<std::size_t>(screenColumns)) text.resize(screenColumns);
    return text;
}

std::string pickText(const TracePick& pick) {
    switch (pick.state) {
        case PickState::picked:
        case PickState::fromTrend: {
            std::string text = "pick " + millisecondsText(pick.time.value_or(0.0), 2) + " ms";
            if (pick.uncertainty > 0.0) text += " +-" + millisecondsText(pick.uncertainty, 2);
            return text + (pick.state == PickState::fromTrend ? "  from the trend" : "");
        }
        case PickState::dead:
            return "dead trace";
        case PickState::deleted:
            return "pick deleted";
        case PickState::leftOut:
            break;
    }
    // fittedPicks gives missing picks the reason "no pick", which would otherwise read "no pick:
    // no pick".
    return pick.reason.empty() || pick.reason == "no pick" ? "no pick" : "no pick: " + pick.reason;
}

}  // namespace

std::string millisecondsText(double seconds, int decimals) {
    return fixedText(seconds * 1000.0, decimals);
}

std::string metresText(double metres) {
    return fixedText(metres, 2);
}

std::string recordName(const ShotRecord& record) {
    const std::size_t slash = record.file.find_last_of('/');
    return shownInput(slash == std::string::npos ? record.file : record.file.substr(slash + 1));
}

// The file name gives way to the rest when the row is short: the flags matter more.
std::string recordLine(const GatherViewState& state) {
    const ShotRecord& record = currentRecord(state);
    const std::string head =
        "record " + std::to_string(state.record + 1) + "/" + std::to_string(state.records.size());
    std::string tail = "  shot at " + metresText(record.source.x) + " m  " +
                       millisecondsText(record.sampleInterval, 3) + " ms";
    // std::to_string writes the minus itself, so only the plus is added: two steps up show as "+6
    // dB".
    if (state.gainStep != 0)
        tail += "  gain " + std::string(state.gainStep > 0 ? "+" : "") +
                std::to_string(state.gainStep * 3) + " dB";
    if (state.agc) tail += "  AGC";
    if (state.changed) tail += "  changed";
    std::string name = recordName(record);
    // The extra one is the space before the name. The sum is capped at the row's width, since the
    // unsigned subtraction would wrap if head and tail alone overran it.
    const auto room = static_cast<std::size_t>(screenColumns) -
                      std::min<std::size_t>(head.size() + 1 + tail.size(), screenColumns);
    // With room for 20 characters, a name of 25 keeps its first 17 and gains three dots. Where the
    // dots would leave nothing of the name, it is dropped.
    if (name.size() > room) name = room > 3 ? name.substr(0, room - 3) + "..." : "";
    return fitted(head + " " + name + tail);
}

// Numbers count from 1 for the reader, while the state counts from 0. The onTrace test must come
// before the trace and its pick are indexed, as a record may have neither.
std::string traceLine(const GatherViewState& state) {
    const ShotRecord& record = currentRecord(state);
    if (!onTrace(state)) return "no traces";
    const Trace& trace = record.traces[state.trace];
    return fitted("trace " + std::to_string(state.trace + 1) + "/" +
                  std::to_string(record.traces.size()) + " channel " +
                  std::to_string(trace.channel) + " at " + metresText(trace.receiver.x) + " m  " +
                  pickText(currentPick(state)));
}

}  // namespace quentaro
