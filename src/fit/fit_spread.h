// The spread a fit works on: given by a start model or the command line, or made from the picks
// themselves; and the check that the picks lie on it.
#pragma once

#include <optional>

#include "evaluation/pick_rows.h"
#include "state/program_error.h"
#include "state/program_state.h"

namespace quentaro {

// A fit that cannot be made; the message says why in words.
class FitRefused : public Refusal {
  public:
    using Refusal::Refusal;
};

// The start values with the spread of the picks: 24 geophones when there are more than 12 rows
// of picks, else 12, over the distance between the shots where the picks' file names it (the
// reverse shot stands at end B, whether or not a geophone does), else the largest pick distance.
ModelParameters spreadOfPicks(const PickRows& picks,
                              std::optional<float> shotDistance = std::nullopt);

// Throws FitRefused when no row holds a pick, or a pick lies before end A or beyond end B.
void checkPicksOnSpread(const PickRows& picks, const ModelParameters& spread);

struct ReciprocalPicks {
    float forwardAtB;  // the forward shot's pick at the far end
    float reverseAtA;
};

// The two picks of the reciprocal time, where both exist.
std::optional<ReciprocalPicks> reciprocalPicksOf(const PickRows& picks, float spreadLength);

}  // namespace quentaro
