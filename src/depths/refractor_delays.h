// What either depth method finds for one refractor: its velocity and the delay time under each
// geophone, with their standard errors (NaN where nothing measures them) and the picks each
// rests on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quentaro {

struct RefractorDelays {
    std::int16_t layer = 2;  // the layer whose top the refractor is
    std::string method;      // "plus-minus", "delay times" or "one-sided delay times"
    double velocity = 0.0;
    double velocityError = 0.0;
    std::vector<std::optional<double>> delay;  // ms, per geophone; none without picks there
    std::vector<double> delayError;            // ms, where there is a delay
    std::vector<std::size_t> picks;            // per geophone
    std::vector<std::size_t> weighedPicks;     // per geophone, outliers not counted; empty: picks
    std::optional<double> reciprocalTime;      // ms: of a reversed pair
    std::optional<double> reciprocalMismatch;  // ms: forward at B minus reverse at A
    bool velocityFromModel = false;            // the picks alone do not give it: one-sided
    bool velocityHeld = false;                 // the user's, held by --velocities
    // Per geophone: why it has no delay, or what its delay rests on; empty where all is plain.
    std::vector<std::string> note;
    // Per geophone: where every pick there is an outlier, the delay the solution left it, which
    // no pick of weight fixes: no depth, only what those picks' residuals are measured against.
    std::vector<std::optional<double>> outlierDelay;
    // Per shot: its delay as the solution has it; empty where a method solves for none.
    std::vector<std::optional<double>> shotDelay;
    // Why the picks give this refractor nothing at all; its other fields are then empty.
    std::optional<std::string> undetermined;
};

}  // namespace quentaro
