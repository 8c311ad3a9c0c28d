// Residuals are t - computed; the scatter at a geophone is that of its picks' residuals, which
// is the scatter of the delays its shots give it one by one.
#include "depths/pick_residuals.h"

#include <cmath>

namespace quentaro {

RefractorResiduals residualsOf(const DepthSurvey& survey, const RefractorDelays& refractor) {
    RefractorResiduals result;
    result.shotDelay.resize(survey.shotX.size());
    if (refractor.undetermined || !(refractor.velocity > 0.0)) return result;
    std::vector<double> sum(survey.shotX.size(), 0.0);
    std::vector<double> count(survey.shotX.size(), 0.0);
    const auto distance = [&survey](const SurveyPick& pick) {
        return std::abs(survey.geophoneX[pick.geophone] - survey.shotX[pick.shot]);
    };
    for (const SurveyPick& pick : survey.picks) {
        if (pick.layer != refractor.layer || !refractor.delay[pick.geophone]) continue;
        sum[pick.shot] +=
            pick.time - *refractor.delay[pick.geophone] - distance(pick) / refractor.velocity;
        count[pick.shot] += 1.0;
    }
    for (std::size_t s = 0; s < survey.shotX.size(); ++s)
        if (count[s] > 0.0) result.shotDelay[s] = sum[s] / count[s];
    // A method that solves for the shots' delays has them as its residuals were made.
    if (refractor.shotDelay.size() == survey.shotX.size()) result.shotDelay = refractor.shotDelay;
    // A geophone whose picks are all outliers has no delay, but its picks' residuals show why.
    const auto delayAt = [&refractor](std::size_t g) {
        if (refractor.delay[g]) return refractor.delay[g];
        return g < refractor.outlierDelay.size() ? refractor.outlierDelay[g] : std::nullopt;
    };
    for (const SurveyPick& pick : survey.picks) {
        const std::optional<double> delay = delayAt(pick.geophone);
        if (pick.layer != refractor.layer || !delay || !result.shotDelay[pick.shot]) continue;
        result.picks.push_back(
            {pick.shot, pick.geophone, pick.time,
             *result.shotDelay[pick.shot] + *delay + distance(pick) / refractor.velocity});
    }
    return result;
}

void floorErrorsByScatter(RefractorDelays& refractor, const RefractorResiduals& residuals) {
    const std::size_t geophones = refractor.delay.size();
    std::vector<double> sum(geophones, 0.0);
    std::vector<double> squares(geophones, 0.0);
    std::vector<double> count(geophones, 0.0);
    for (const DelayTimeResidual& pick : residuals.picks) {
        const double r = pick.time - pick.computed;
        sum[pick.geophone] += r;
        squares[pick.geophone] += r * r;
        count[pick.geophone] += 1.0;
    }
    for (std::size_t g = 0; g < geophones; ++g) {
        if (count[g] < 2.0 || !refractor.delay[g]) continue;
        const double mean = sum[g] / count[g];
        const double scatter =
            std::sqrt(std::max(0.0, (squares[g] - count[g] * mean * mean) / (count[g] - 1.0)));
        const double floor = scatter / std::sqrt(count[g]);
        if (!(refractor.delayError[g] >= floor)) refractor.delayError[g] = floor;
    }
}

}  // namespace quentaro
