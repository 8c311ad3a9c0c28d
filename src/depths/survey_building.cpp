// Sensors become shots and geophones by the picks that name them; positions keep the file's.
#include "depths/survey_building.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "exchange/position_text.h"

namespace quentaro {

// Builds a survey whose picks refer to shots and geophones by index, from the rows of a reversed
// pair or from a file's sensors, and can then cut it down to chosen shots. Both builders leave out
// times that are no pick but keep the geophones they belong to. The cut renumbers the shots, so
// the picks change along with the list.
DepthSurvey pairSurvey(const PickRows& rows, double shotDistance) {
    DepthSurvey survey;
    survey.shotX = {0.0, shotDistance};
    for (const PickRow& row : rows) {
        const std::size_t g = survey.geophoneX.size();
        survey.geophoneX.push_back(static_cast<double>(row.distance));
        survey.geophoneElevation.push_back(0.0);
        if (isPick(row.forwardTime))
            survey.picks.push_back({0, g, static_cast<double>(row.forwardTime), 0});
        if (isPick(row.reverseTime))
            survey.picks.push_back({1, g, static_cast<double>(row.reverseTime), 0});
    }
    return survey;
}

namespace {

// Sensor index to its place in the sorted list of the sensors in `used`.
std::map<std::size_t, std::size_t> placesByPosition(const SgtContent& content,
                                                    std::vector<std::size_t> used) {
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    // Stable after the sort by index, so sensors at one x keep index order: sensors 0, 2 and 4 at
    // x = 10, 0 and 10 get places 1, 0 and 2.
    std::stable_sort(used.begin(), used.end(), [&](std::size_t a, std::size_t b) {
        return content.sensorX[a] < content.sensorX[b];
    });
    std::map<std::size_t, std::size_t> places;
    for (std::size_t at = 0; at < used.size(); ++at) places[used[at]] = at;
    return places;
}

}  // namespace

DepthSurvey lineSurvey(const SgtContent& content) {
    if (content.picks.empty()) throw DepthsRefused("the file holds no picks");
    std::vector<std::size_t> shots;
    std::vector<std::size_t> geophones;
    for (const SgtPick& pick : content.picks) {
        shots.push_back(pick.shot);
        geophones.push_back(pick.geophone);
    }
    const auto shotPlaces = placesByPosition(content, shots);
    const auto geophonePlaces = placesByPosition(content, geophones);
    DepthSurvey survey;
    survey.shotX.resize(shotPlaces.size());
    for (const auto& [sensor, place] : shotPlaces) survey.shotX[place] = content.sensorX[sensor];
    survey.geophoneX.resize(geophonePlaces.size());
    survey.geophoneElevation.resize(geophonePlaces.size());
    for (const auto& [sensor, place] : geophonePlaces) {
        survey.geophoneX[place] = content.sensorX[sensor];
        survey.geophoneElevation[place] = sensor < content.sensorElevation.size()
                                              ? content.sensorElevation[sensor].value_or(0.0)
                                              : 0.0;
    }
    // The places were made from all picks, even those dropped here for their time, so both lookups
    // find their sensor.
    for (const SgtPick& pick : content.picks)
        if (pick.timeMs > 0.0)
            survey.picks.push_back(
                {shotPlaces.at(pick.shot), geophonePlaces.at(pick.geophone), pick.timeMs, 0});
    return survey;
}

void keepShots(DepthSurvey& survey, const std::vector<double>& positions) {
    constexpr std::size_t dropped = static_cast<std::size_t>(-1);
    std::vector<std::size_t> newIndex(survey.shotX.size(), dropped);
    std::vector<double> kept;
    // Kept shots stay in survey order, whatever the order of `positions`, and a repeated position
    // adds none twice: shots at 0, 50 and 100 with positions 100, 0 get new indices 0, dropped and
    // 1.
    for (std::size_t s = 0; s < survey.shotX.size(); ++s)
        for (double x : positions)
            if (std::abs(survey.shotX[s] - x) <= samePlace && newIndex[s] == dropped) {
                newIndex[s] = kept.size();
                kept.push_back(survey.shotX[s]);
            }
    // Checked before the survey is touched, so a refusal leaves it as it was.
    for (double x : positions)
        if (std::none_of(kept.begin(), kept.end(),
                         [x](double shot) { return std::abs(shot - x) <= samePlace; }))
            throw DepthsRefused("--shots: no shot stands at x = " + positionText(x));
    // Picks of dropped shots must go before the renumbering, which would otherwise give them the
    // marker as a shot index.
    std::erase_if(survey.picks,
                  [&newIndex](const SurveyPick& pick) { return newIndex[pick.shot] == dropped; });
    for (SurveyPick& pick : survey.picks) pick.shot = newIndex[pick.shot];
    survey.shotX = kept;
}

}  // namespace quentaro
