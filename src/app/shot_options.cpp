// The values of the shot options: positions in metres, and a range of positions.
#include "app/shot_options.h"

#include "exchange/exchange_numbers.h"

namespace quentaro {
namespace {

// An empty string returned means that the value was taken; other text is the refusal. The
// assignment comes before the test, so a refused value leaves `shot` empty even where an earlier
// one had filled it.
std::string takePosition(std::optional<double>& shot, std::string_view name,
                         const std::string& value) {
    shot = positionOf(value);
    if (shot) return {};
    return positionRefusal(name, "a position in metres", value);
}

}  // namespace

std::optional<double> positionOf(std::string_view text) {
    const auto value = exchangeNumber(text);
    if (!value || !fitsFloat(*value)) return std::nullopt;
    return value;
}

std::optional<std::vector<double>> positionListOf(std::string_view text, char separator) {
    std::vector<double> positions;
    for (;;) {
        const auto end = text.find(separator);
        // Without a further separator `end` is npos and substr takes the whole rest: "0:50" gives
        // "0", then "50", and the loop ends.
        const auto position = positionOf(text.substr(0, end));
        if (!position) return std::nullopt;
        positions.push_back(*position);
        if (end == std::string_view::npos) return positions;
        // A separator at the very end leaves an empty text, which the next round still reads as a
        // part.
        text.remove_prefix(end + 1);
    }
}

std::optional<std::vector<double>> positionsOf(std::string_view text, std::size_t count) {
    auto positions = positionListOf(text, ':');
    if (!positions || positions->size() != count) return std::nullopt;
    return positions;
}

std::string positionRefusal(std::string_view name, std::string_view form,
                            const std::string& value) {
    return "--" + std::string(name) + " takes " + std::string(form) + ", not '" + value + "'";
}

std::string takeForwardShot(ShotChoice& choice, const std::string& value) {
    return takePosition(choice.forwardShot, forwardShotForm.name, value);
}

std::string takeReverseShot(ShotChoice& choice, const std::string& value) {
    return takePosition(choice.reverseShot, reverseShotForm.name, value);
}

std::string takeGeophoneRange(ShotChoice& choice, const std::string& value) {
    const auto range = positionsOf(value, 2);
    if (!range)
        return positionRefusal(geophoneRangeForm.name, "FROM:TO, two positions in metres", value);
    const double from = (*range)[0];
    const double to = (*range)[1];
    // Equal ends pass, so 5:5 is a range of one position, while 30:10 is refused and not swapped.
    // The choice is written only after both tests, so a refused range leaves an earlier one in
    // place.
    if (from > to) return "--geophones takes FROM:TO with FROM at most TO";
    choice.geophones = GeophoneRange{from, to};
    return {};
}

}  // namespace quentaro
