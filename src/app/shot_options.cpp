// The values of the shot options: positions in metres, and a range of positions.
#include "app/shot_options.h"

#include <optional>
#include <string_view>

#include "exchange/exchange_numbers.h"

namespace quentaro {
namespace {

// Turns the text of the shot options into positions in a ShotChoice. Every position passes through
// positionOf, which refuses text that is no number or does not fit a float. The take functions
// return an empty string on success and the fault in words otherwise.
std::optional<double> positionOf(std::string_view text) {
    const auto value = exchangeNumber(text);
    if (!value || !fitsFloat(*value)) return std::nullopt;
    return value;
}

std::string takePosition(std::optional<double>& shot, std::string_view name,
                         const std::string& value) {
    // Assigned before the test, so a bad value also clears a position taken earlier.
    shot = positionOf(value);
    if (shot) return {};
    return "--" + std::string(name) + " takes a position in metres, not '" + value + "'";
}

}  // namespace

std::string takeForwardShot(ShotChoice& choice, const std::string& value) {
    return takePosition(choice.forwardShot, forwardShotForm.name, value);
}

std::string takeReverseShot(ShotChoice& choice, const std::string& value) {
    return takePosition(choice.reverseShot, reverseShotForm.name, value);
}

std::string takeGeophoneRange(ShotChoice& choice, const std::string& value) {
    const auto colon = value.find(':');
    const auto from = positionOf(std::string_view(value).substr(0, colon));
    // Without a colon the second position is empty and the range is refused below.
    const auto to = colon == std::string::npos
                        ? std::nullopt
                        : positionOf(std::string_view(value).substr(colon + 1));
    if (!from || !to)
        return "--geophones takes FROM:TO, two positions in metres, not '" + value + "'";
    // Equal ends pass: "5:5" keeps the single position 5. The choice is changed only after both
    // checks.
    if (*from > *to) return "--geophones takes FROM:TO with FROM at most TO";
    choice.geophones = GeophoneRange{*from, *to};
    return {};
}

}  // namespace quentaro
