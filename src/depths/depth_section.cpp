// One method for all refractors of a survey, so that the stripping adds like to like; a
// refractor the picks do not fix is kept with its reason, so that the others still stand.
#include "depths/depth_section.h"

#include "depths/delay_times.h"
#include "depths/plus_minus.h"
#include "depths/refractor_name.h"

namespace quentaro {
namespace {

// Two shots go to plus-minus, any other count to delay times. The prior's velocity is passed to
// delay times only where it is held, so otherwise that method gets none from here; plusMinusDelays
// reads the held flag itself.
RefractorDelays delaysOf(const DepthSurvey& survey, std::int16_t layer, const LayerPrior& prior) {
    try {
        const auto index = static_cast<std::size_t>(layer - 1);
        const bool held = index < prior.held.size() && prior.held[index];
        return survey.shotX.size() == 2
                   ? plusMinusDelays(survey, layer, prior)
                   : delayTimeDelays(survey, layer,
                                     held ? std::optional(prior.velocity.at(index)) : std::nullopt);
    } catch (const DepthsRefused& refused) {
        // The vectors still get one entry per geophone, so later code can index them as for a
        // solved refractor. With `undetermined` set, residualsOf returns no picks, so
        // floorErrorsByScatter changes no error here.
        RefractorDelays none;
        none.layer = layer;
        none.method = survey.shotX.size() == 2 ? "plus-minus" : "delay times";
        none.delay.resize(survey.geophoneX.size());
        none.picks.assign(survey.geophoneX.size(), 0);
        none.note.assign(survey.geophoneX.size(), std::string());
        const std::string prefix = refractorName(layer);
        std::string reason = refused.what();
        // A reason such as "NAME: the minus times do not rise" loses its "NAME: ", while "NAME is
        // picked from neither shot" stays whole. depthSectionOf relies on this to name the
        // refractor just once.
        if (reason.starts_with(prefix + ": ")) reason.erase(0, prefix.size() + 2);
        none.undetermined = reason;
        return none;
    }
}

}  // namespace

DepthSection depthSectionOf(const DepthSurvey& survey, std::int16_t layerCount,
                            const LayerPrior& prior) {
    if (survey.shotX.size() < 2) throw DepthsRefused("depths need two shots at least");
    if (layerCount < 2) throw DepthsRefused("the model has one layer, so there is no refractor");
    const double topVelocity = prior.velocity.at(0);
    std::vector<RefractorDelays> delays;
    std::vector<RefractorResiduals> residuals;
    // Entry k of both lists belongs to layer k + 2. The errors must be floored before depthsOf
    // reads the delays.
    for (std::int16_t layer = 2; layer <= layerCount; ++layer) {
        delays.push_back(delaysOf(survey, layer, prior));
        residuals.push_back(residualsOf(survey, delays.back()));
        floorErrorsByScatter(delays.back(), residuals.back());
    }
    const std::vector<RefractorDepths> depths = depthsOf(delays, topVelocity);
    // The loop has run at least once, so front() exists. Only the shallowest refractor's failure
    // refuses the whole section; a deeper one keeps its reason in its entry.
    if (const auto& reason = depths.front().undetermined)
        throw DepthsRefused(reason->starts_with(refractorName(2) + " ")
                                ? *reason
                                : refractorName(2) + ": " + *reason);
    // `layersSource` and `plane` stay empty here; setModelPlanes fills the planes later.
    DepthSection section{survey.geophoneX,
                         survey.geophoneElevation,
                         survey.shotX,
                         topVelocity,
                         {},
                         {},
                         reciprocalPairsOf(survey),
                         survey.picks};
    for (std::size_t k = 0; k < delays.size(); ++k)
        section.refractors.push_back({delays[k], depths[k], residuals[k], std::nullopt});
    return section;
}

}  // namespace quentaro
