// The values of the shot options: positions in metres, and a range of positions.
#include "app/shot_options.h"

#include <cmath>

#include "exchange/exchange_numbers.h"

namespace quentaro {
namespace {

std::optional<double> positionOf(std::string_view text) {
    const auto value = exchangeNumber(text);
    if (!value || !fitsFloat(*value)) return std::nullopt;
    return value;
}

std::string takeRange(std::string_view value, ShotChoice& choice) {
    const auto colon = value.find(':');
    const auto from = positionOf(value.substr(0, colon));
    const auto to =
        colon == std::string_view::npos ? std::nullopt : positionOf(value.substr(colon + 1));
    if (!from || !to)
        return "--geophones takes FROM:TO, two positions in metres, not '" + std::string(value) +
               "'";
    if (*from > *to) return "--geophones takes FROM:TO with FROM at most TO";
    choice.geophones = GeophoneRange{*from, *to};
    return {};
}

}  // namespace

ShotOptionTaken takeShotOption(int code, std::string_view value, ShotChoice& choice) {
    ShotOptionTaken taken;
    if (code == geophonesOption) {
        taken.isShotOption = true;
        taken.problem = takeRange(value, choice);
        return taken;
    }
    for (const option& row : shotOptionRows) {
        if (row.val != code) continue;
        taken.isShotOption = true;
        const auto position = positionOf(value);
        if (!position)
            taken.problem = "--" + std::string(row.name) + " takes a position in metres, not '" +
                            std::string(value) + "'";
        else
            (code == forwardShotOption ? choice.forwardShot : choice.reverseShot) = position;
    }
    return taken;
}

}  // namespace quentaro
