// The values of the shot options: positions in metres, and a range of positions.
#include "app/shot_options.h"

#include "exchange/exchange_numbers.h"

namespace quentaro {
namespace {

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

std::optional<std::vector<double>> positionsOf(std::string_view text, std::size_t count) {
    std::vector<double> positions;
    for (;;) {
        const auto colon = text.find(':');
        const auto position = positionOf(text.substr(0, colon));
        if (!position) return std::nullopt;
        positions.push_back(*position);
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    if (positions.size() != count) return std::nullopt;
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
    if (from > to) return "--geophones takes FROM:TO with FROM at most TO";
    choice.geophones = GeophoneRange{from, to};
    return {};
}

}  // namespace quentaro
