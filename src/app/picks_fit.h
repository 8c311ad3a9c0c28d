// The fit of a command's picks as `quentaro fit` makes it: the one fit of the fit command and of
// the layers of `quentaro depths` without a model file, so that the two never fit differently.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/command_picks.h"
#include "exchange/model_file.h"
#include "fit/layer_fit.h"
#include "fit/velocity_bounds.h"

namespace quentaro {

// What the command line sets of the fit; each part left unset comes from the start model or the
// picks.
struct FitChoice {
    std::optional<float> spacing;
    std::optional<float> geophones;      // the model's count, 12 or 24
    std::optional<std::int16_t> layers;  // nothing: choose
    std::optional<Geometry> geometry;    // nothing: the start model's, else classic
    VelocityBounds bounds;
};

struct PicksFit {
    FitSetup setup;
    FitOutcome outcome;
    // Where the spread was guessed from a pick time file, which names no reverse shot: what was
    // taken, and how to give the real one.
    std::optional<std::string> spreadNotice;

    FitCandidate& chosen() { return outcome.candidates[outcome.chosen]; }
    const FitCandidate& chosen() const { return outcome.candidates[outcome.chosen]; }
};

// The fit of the picks read from `picksPath`, from the spread of the start model, else of the
// picks, with the choice's spacing and count. Picks that give no model throw FitRefused; picks
// that no count explains (with the count left to the fit) give their best model, with the
// outcome's `unexplained` saying why.
PicksFit fitOfPicks(const CommandPicks& picks, const std::string& picksPath,
                    const std::optional<ModelFile>& startModel, const FitChoice& choice);

// Throws FitRefused with the outcome's `unexplained` where no count explains the picks: for a
// caller that must not build on such a model.
void requireExplained(const PicksFit& fit);

}  // namespace quentaro
