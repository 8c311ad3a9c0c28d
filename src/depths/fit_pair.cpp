// The pair of a fit of many shots, taken by position from the survey.
#include "depths/fit_pair.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "depths/model_arrivals.h"
#include "exchange/position_text.h"

namespace quentaro {
namespace {

// Each geophone's time from `shot`, or none.
std::vector<std::optional<double>> timesFrom(const DepthSurvey& survey, std::size_t shot) {
    // The layer is not looked at, so picks that count for none are included. If a shot has two
    // picks at one geophone, the later one stays.
    std::vector<std::optional<double>> times(survey.geophoneX.size());
    for (const SurveyPick& pick : survey.picks)
        if (pick.shot == shot) times[pick.geophone] = pick.time;
    return times;
}

}  // namespace

// Picks the two shots, gathers the geophones between them that either shot picked, then thins
// those to at most `maxPickRows` rows.
FitPair fitPairOf(const DepthSurvey& s) {
    // These defaults hold when no shot stands at or beyond an end of the geophones: the first and
    // the last shot of the list.
    std::size_t forward = 0;
    std::size_t reverse = s.shotX.size() - 1;
    for (std::size_t i = 0; i < s.shotX.size(); ++i)
        if (s.shotX[i] <= s.geophoneX.front() + samePlace) forward = i;
    // Running backwards leaves the lowest index that qualifies, as the loop above leaves the
    // highest. With shots listed in increasing x, both are the ones nearest the geophones.
    for (std::size_t i = s.shotX.size(); i-- > 0;)
        if (s.shotX[i] >= s.geophoneX.back() - samePlace) reverse = i;
    if (reverse <= forward) throw DepthsRefused("the shots do not stand apart along the line");
    const auto f = timesFrom(s, forward);
    const auto r = timesFrom(s, reverse);
    std::vector<std::size_t> between;
    for (std::size_t g = 0; g < s.geophoneX.size(); ++g)
        if (s.geophoneX[g] >= s.shotX[forward] - samePlace &&
            s.geophoneX[g] <= s.shotX[reverse] + samePlace && (f[g] || r[g]))
            between.push_back(g);
    FitPair pair;
    // Division rounded up: with a limit of 24, 50 geophones give step 3 and 17 rows, while 24 or
    // fewer give step 1. The max keeps the step at 1 when there are none, so the loop below can't
    // stall.
    pair.step = std::max<std::size_t>((between.size() + maxPickRows - 1) / maxPickRows, 1);
    for (std::size_t at = 0; at < between.size(); at += pair.step) {
        const std::size_t g = between[at];
        pair.rows.push_back({static_cast<float>(s.geophoneX[g] - s.shotX[forward]),
                             static_cast<float>(f[g].value_or(0.0)),
                             static_cast<float>(r[g].value_or(0.0))});
    }
    if (pair.rows.empty()) throw DepthsRefused("the outermost shots have no picks between them");
    pair.origin = s.shotX[forward];
    pair.reverseX = s.shotX[reverse];
    pair.shotDistance = static_cast<float>(s.shotX[reverse] - s.shotX[forward]);
    pair.between = between.size();
    pair.firstX = s.geophoneX[between.front()];
    // Taken from the last row, because thinning may skip the last geophone: of 50 at step 3 the
    // last taken has index 48, not 49.
    pair.lastX = pair.origin + static_cast<double>(pair.rows.back().distance);
    return pair;
}

std::string fitPairText(const FitPair& pair) {
    return "the layers are fitted to the shots at x = " + positionText(pair.origin) + " and " +
           positionText(pair.reverseX) +
           " (the outermost, at or beyond the ends of the geophones) with " +
           std::to_string(pair.rows.size()) + " of their " + std::to_string(pair.between) +
           " geophones, from x = " + positionText(pair.firstX) + " to " + positionText(pair.lastX) +
           (pair.step > 1 ? ", one in " + std::to_string(pair.step) + " (a fit takes at most " +
                                std::to_string(maxPickRows) + ")"
                          : std::string());
}

void setModelPlanes(DepthSection& section, const ModelParameters& parameters,
                    const LayerModel& model, double origin) {
    const double spread = static_cast<double>(model.spreadLength);
    for (std::size_t k = 0; k < section.refractors.size(); ++k) {
        // Refractor 0 is the top of layer 2, which is the base of layer 1, hence k + 1. Each plane
        // is stored as its depths at ends A and B, in survey positions.
        const auto layer = static_cast<std::int16_t>(k + 1);
        section.refractors[k].plane =
            PlaneInterface{origin, planeDepthAt(parameters, model, layer, 0.0), origin + spread,
                           planeDepthAt(parameters, model, layer, spread)};
    }
}

}  // namespace quentaro
