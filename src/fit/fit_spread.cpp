// Spreads for the fit, in the program's own single precision, so that the spread length is the
// one the display computes.
#include "fit/fit_spread.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "model/ray_geometry.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

bool rowHasPick(const PickRow& row) {
    return isPick(row.forwardTime) || isPick(row.reverseTime);
}

// Turns the program's own error into a refusal, so that callers here meet one kind of failure with
// a message in words.
float lengthOf(const ModelParameters& spread) {
    try {
        return spreadLengthOf(spread, ErrorLocation::rayGeometry);
    } catch (const ProgramError&) {
        throw FitRefused("the spread length is beyond the range of single precision");
    }
}

}  // namespace

ModelParameters spreadOfPicks(const PickRows& picks, std::optional<float> shotDistance) {
    float longest = 0.0f;
    std::size_t rows = 0;
    for (const PickRow& row : picks)
        if (rowHasPick(row)) {
            // Rows without a pick count neither towards the distance nor towards the number of
            // rows.
            longest = std::max(longest, row.distance);
            ++rows;
        }
    if (rows == 0) throw FitRefused("no picks (every time is 0 or less)");
    // The shot distance can only lengthen the spread; a pick beyond it still decides.
    if (shotDistance && *shotDistance > 0.0f) longest = std::max(longest, *shotDistance);
    if (longest <= 0.0f) throw FitRefused("the picks span no distance along the spread");
    ModelParameters spread;
    setGeophoneCount(spread, rows > 12 ? 24.0f : 12.0f);
    // The count must be set first, as the spacing divides by the intervals, one fewer than the
    // geophones: 13 rows give 24 geophones, and a longest distance of 115 then gives 115 / 23 = 5.
    spread.geophoneSpacing = longest / (spread.geophoneCount - 1.0f);
    // The spread must reach the farthest pick although the quotient was rounded.
    while (lengthOf(spread) < longest)
        spread.geophoneSpacing = std::nextafter(spread.geophoneSpacing, FLT_MAX);
    return spread;
}

void checkPicksOnSpread(const PickRows& picks, const ModelParameters& spread) {
    if (std::none_of(picks.begin(), picks.end(), rowHasPick))
        throw FitRefused("no picks (every time is 0 or less)");
    const float length = lengthOf(spread);
    for (std::size_t row = 1; row <= picks.size(); ++row) {
        const PickRow& pick = picks[row - 1];
        // Both ends belong to the spread, and a row without a pick may lie anywhere. The message
        // counts rows from 1.
        if (rowHasPick(pick) && (pick.distance < 0.0f || pick.distance > length))
            throw FitRefused("the pick of row " + std::to_string(row) + " at distance " +
                             plainNumberText(pick.distance) + " lies off the spread (0 to " +
                             plainNumberText(length) + ")");
    }
}

// Distances are compared exactly, so a pick merely near an end does not count; this needs the
// length in the same single precision as the picks. Where several rows match, the last one wins.
std::optional<ReciprocalPicks> reciprocalPicksOf(const PickRows& picks, float spreadLength) {
    std::optional<float> forwardAtB;
    std::optional<float> reverseAtA;
    for (const PickRow& row : picks) {
        if (row.distance == spreadLength && isPick(row.forwardTime)) forwardAtB = row.forwardTime;
        if (row.distance == 0.0f && isPick(row.reverseTime)) reverseAtA = row.reverseTime;
    }
    // One pick alone gives nothing, because the pair is meant for comparing both directions.
    if (!forwardAtB || !reverseAtA) return std::nullopt;
    return ReciprocalPicks{*forwardAtB, *reverseAtA};
}

}  // namespace quentaro
