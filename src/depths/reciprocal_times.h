// The reciprocal times of a survey: a shot at a geophone's place and another such shot each
// picked at the other's geophone should take the same time along the same path; where they do
// not, the picks of one of them are out.
#pragma once

#include <cstddef>
#include <vector>

#include "depths/depth_survey.h"

namespace quentaro {

struct ReciprocalPair {
    std::size_t first = 0;   // shot
    std::size_t second = 0;  // shot, after the first along the line
    double there = 0.0;      // ms, the first shot's pick at the second's place
    double back = 0.0;       // ms, the second shot's pick at the first's place
    bool mismatched = false;
};

// A mismatch is beyond both 5 % of the pair's mean time and 2 ms: the 5 % of a long path, and
// the picking error of a short one.
constexpr double reciprocalShare = 0.05;
constexpr double reciprocalFloor = 2.0;  // ms

// Every pair of shots that see each other, in order along the line.
std::vector<ReciprocalPair> reciprocalPairsOf(const DepthSurvey& survey);

}  // namespace quentaro
