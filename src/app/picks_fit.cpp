// The start of the fit settled from what the command was given, then the fit itself.
#include "app/picks_fit.h"

#include "app/geometry_option.h"
#include "exchange/pick_source.h"
#include "fit/fit_spread.h"
#include "model/ray_geometry.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

// The spread from the start model, else from the picks, with the choice's spacing and count.
ModelParameters startOf(const CommandPicks& picks, const std::string& picksPath,
                        const std::optional<ModelFile>& model, const FitChoice& choice) {
    ModelParameters start;
    if (model) {
        start = model->parameters;
    } else if (!choice.spacing || !choice.geophones) {
        start = spreadOfPicks(picks.rows, picks.shotDistance);
        if (choice.geophones && !choice.spacing)
            start.geophoneSpacing =
                start.geophoneSpacing * (start.geophoneCount - 1.0f) / (*choice.geophones - 1.0f);
    }
    if (choice.spacing) start.geophoneSpacing = *choice.spacing;
    if (choice.geophones) setGeophoneCount(start, *choice.geophones);
    // An .sgt file's positions are metres; a pick time file names no unit.
    if (!model) start.unitsLabel = pickFormatOf(picksPath) == PickFormat::sgt ? "m" : "";
    return start;
}

// A pick time file holds distances from the forward shot and no reverse shot position: without
// the spacing and count, the spread ends at the farthest pick's geophone, which is said.
std::optional<std::string> spreadNoticeOf(const std::string& picksPath,
                                          const std::optional<ModelFile>& model,
                                          const FitChoice& choice, const ModelParameters& start) {
    if (model || choice.spacing || choice.geophones || pickFormatOf(picksPath) == PickFormat::sgt)
        return std::nullopt;
    const float length = spreadLengthOf(start, ErrorLocation::rayGeometry);
    return "the spread is taken to end at the last geophone (" + plainNumberText(length) + " " +
           (start.unitsLabel.empty() ? "units" : start.unitsLabel) +
           "); give --spacing and --geophones as entered in the menu";
}

}  // namespace

PicksFit fitOfPicks(const CommandPicks& picks, const std::string& picksPath,
                    const std::optional<ModelFile>& startModel, const FitChoice& choice) {
    PicksFit fit;
    fit.setup =
        FitSetup{picks.rows, startOf(picks, picksPath, startModel, choice),
                 chosenGeometry(choice.geometry, startModel ? startModel->geometry : std::nullopt),
                 choice.layers};
    fit.outcome = fitLayers(fit.setup, choice.bounds);
    fit.spreadNotice = spreadNoticeOf(picksPath, startModel, choice, fit.setup.start);
    return fit;
}

void requireExplained(const PicksFit& fit) {
    if (!fit.outcome.unexplained.empty()) throw FitRefused(fit.outcome.unexplained);
}

}  // namespace quentaro
