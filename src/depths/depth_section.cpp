// One method for all refractors of a survey, so that the stripping adds like to like.
#include "depths/depth_section.h"

#include "depths/delay_times.h"
#include "depths/plus_minus.h"

namespace quentaro {

DepthSection depthSectionOf(const DepthSurvey& survey, std::int16_t layerCount,
                            double topVelocity) {
    if (survey.shotX.size() < 2) throw DepthsRefused("depths need two shots at least");
    if (layerCount < 2) throw DepthsRefused("the model has one layer, so there is no refractor");
    std::vector<RefractorDelays> delays;
    for (std::int16_t layer = 2; layer <= layerCount; ++layer)
        delays.push_back(survey.shotX.size() == 2 ? plusMinusDelays(survey, layer)
                                                  : delayTimeDelays(survey, layer));
    const std::vector<RefractorDepths> depths = depthsOf(delays, topVelocity);
    DepthSection section{survey.geophoneX, survey.geophoneElevation, survey.shotX, topVelocity, {}};
    for (std::size_t k = 0; k < delays.size(); ++k)
        section.refractors.push_back({delays[k], depths[k], std::nullopt});
    return section;
}

}  // namespace quentaro
