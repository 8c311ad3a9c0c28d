// The picks of one shot as straight segments: the split into a given number of runs of
// neighbouring picks, each fitted by a least-squares line, that leaves the least squared misfit.
#pragma once

#include <optional>
#include <vector>

namespace quentaro {

struct BranchPoint {
    double offset;  // distance from the shot
    double time;
};

struct Segment {
    double intercept;      // the line's time at the shot
    double slope;          // ms per distance unit: the reciprocal of the apparent velocity
    std::size_t from = 0;  // the points of the run the line was fitted to: [from, to)
    std::size_t to = 0;
};

// `points` in order of offset; every segment takes at least two of them. Nothing when there
// are fewer than 2 * count points.
std::optional<std::vector<Segment>> splitIntoSegments(const std::vector<BranchPoint>& points,
                                                      std::size_t count);

// Every split of `points` into `count` runs of at least two points whose lines are plausible
// for layers growing faster downward: each slope above 0 and below the one before. In order of
// the split points, so that the same points always give the same list.
std::vector<std::vector<Segment>> plausibleSplits(const std::vector<BranchPoint>& points,
                                                  std::size_t count);

}  // namespace quentaro
