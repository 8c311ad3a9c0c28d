// The crossover test samples the first arrival across one geophone spacing on each side: a
// layer change anywhere there puts the pick too near a crossover to tell its wave.
#include "depths/pick_layers.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace quentaro {
namespace {

constexpr int samplesPerSide = 8;

}  // namespace

void assignLayers(DepthSurvey& survey, const ArrivalLayer& arrival, double spacing) {
    for (SurveyPick& pick : survey.picks) {
        const double x = survey.geophoneX[pick.geophone];
        const std::int16_t layer = arrival(pick.shot, x);
        bool near = false;
        for (int step = -samplesPerSide; step <= samplesPerSide && !near; ++step)
            near = arrival(pick.shot, x + spacing * step / samplesPerSide) != layer;
        pick.layer = near ? std::int16_t{0} : layer;
    }
}

void applyBranches(DepthSurvey& survey, const std::vector<BranchOverride>& branches) {
    for (const BranchOverride& branch : branches) {
        const auto shot = std::find_if(survey.shotX.begin(), survey.shotX.end(), [&](double x) {
            return std::abs(x - branch.shotX) <= samePlace;
        });
        if (shot == survey.shotX.end()) {
            std::ostringstream message;
            message << "--branch: no shot stands at " << branch.shotX;
            throw DepthsRefused(message.str());
        }
        const auto index = static_cast<std::size_t>(shot - survey.shotX.begin());
        const double low = std::min(branch.from, branch.to) - samePlace;
        const double high = std::max(branch.from, branch.to) + samePlace;
        for (SurveyPick& pick : survey.picks) {
            const double x = survey.geophoneX[pick.geophone];
            if (pick.shot == index && x >= low && x <= high) pick.layer = branch.layer;
        }
    }
}

}  // namespace quentaro
