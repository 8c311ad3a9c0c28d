// Why two shots disagree: each shot's delay on a refractor given the geophones' delays and the
// velocity found, and every pick's time against a_shot + a_geophone + d / V. The disagreement of
// the shots at a geophone is also a floor under that geophone's error.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "depths/depth_survey.h"
#include "depths/refractor_delays.h"

namespace quentaro {

struct DelayTimeResidual {
    std::size_t shot = 0;
    std::size_t geophone = 0;
    double time = 0.0;      // ms, picked
    double computed = 0.0;  // ms, a_shot + a_geophone + d / V
};

struct RefractorResiduals {
    std::vector<std::optional<double>> shotDelay;  // ms, per shot with picks on the refractor
    std::vector<DelayTimeResidual> picks;  // those on the refractor at a geophone with a delay
};

// Each shot's delay is the method's own where it solves for one (delay times), else the mean
// of t - a_geophone - d / V over its picks at geophones with a delay: with the geophones'
// delays and V held, the least-squares delay of the shot. Picks at a geophone whose picks are
// all outliers are measured against the delay the solution left it.
RefractorResiduals residualsOf(const DepthSurvey& survey, const RefractorDelays& refractor);

// Where several picks give a geophone's delay, its error is at least their scatter over the
// root of their count.
void floorErrorsByScatter(RefractorDelays& refractor, const RefractorResiduals& residuals);

}  // namespace quentaro
