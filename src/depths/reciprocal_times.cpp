// The picks are indexed once by shot and geophone, so that a survey of a thousand shots is
// checked pair by pair without a search through all its picks.
#include "depths/reciprocal_times.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

namespace quentaro {

std::vector<ReciprocalPair> reciprocalPairsOf(const DepthSurvey& survey) {
    // The geophone at each shot's place, if any.
    std::vector<std::ptrdiff_t> at;
    for (double x : survey.shotX) at.push_back(geophoneAt(survey, x));
    const std::size_t geophones = survey.geophoneX.size();
    std::unordered_map<std::size_t, double> timeOf;  // shot * geophones + geophone
    for (const SurveyPick& pick : survey.picks)
        if (pick.time > 0.0) timeOf.emplace(pick.shot * geophones + pick.geophone, pick.time);
    const auto time = [&](std::size_t shot, std::size_t other) -> std::optional<double> {
        if (at[other] < 0) return std::nullopt;
        const auto found = timeOf.find(shot * geophones + static_cast<std::size_t>(at[other]));
        return found == timeOf.end() ? std::nullopt : std::optional(found->second);
    };
    std::vector<std::vector<std::size_t>> shotsAt(geophones);
    for (std::size_t s = 0; s < at.size(); ++s)
        if (at[s] >= 0) shotsAt[static_cast<std::size_t>(at[s])].push_back(s);
    // Through each shot's picks at the places of other shots: the picks, not the pairs of
    // shots, bound the work.
    std::vector<ReciprocalPair> pairs;
    for (const SurveyPick& pick : survey.picks) {
        if (at[pick.shot] < 0 || !(pick.time > 0.0)) continue;
        for (std::size_t other : shotsAt[pick.geophone]) {
            if (other <= pick.shot || at[other] == at[pick.shot]) continue;
            const auto back = time(other, pick.shot);
            if (!back) continue;
            const bool forward = survey.shotX[pick.shot] <= survey.shotX[other];
            ReciprocalPair pair{forward ? pick.shot : other, forward ? other : pick.shot,
                                forward ? pick.time : *back, forward ? *back : pick.time, false};
            const double mismatch = std::abs(pair.there - pair.back);
            pair.mismatched = mismatch > reciprocalShare * 0.5 * (pair.there + pair.back) &&
                              mismatch > reciprocalFloor;
            pairs.push_back(pair);
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const ReciprocalPair& a, const ReciprocalPair& b) {
        return std::pair(a.first, a.second) < std::pair(b.first, b.second);
    });
    return pairs;
}

}  // namespace quentaro
