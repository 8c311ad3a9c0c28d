// One shot's picks split into branches, one per layer: contiguous runs in order of offset, the
// direct wave nearest the shot and each deeper layer farther out (or, where the deepest wave
// stops reaching, the layer above it once more beyond), every split scored by the squared
// misfit of its branches' own lines (the direct wave's through the shot), each run's line in
// constant time from running sums.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quentaro {

struct BranchPoint {
    double offset;  // distance from the shot
    double time;
};

// Each shot's picks as offsets from that shot, in order of offset.
struct ShotBranches {
    std::vector<BranchPoint> fromA;
    std::vector<BranchPoint> fromB;
};

// The sums of a run of points that its least-squares lines need.
struct PointSums {
    double count = 0.0;
    double offset = 0.0;
    double time = 0.0;
    double offsetSquares = 0.0;
    double offsetTimes = 0.0;
    double timeSquares = 0.0;
};

PointSums operator+(const PointSums& a, const PointSums& b);

// The running sums of one shot's points: any run's sums in constant time.
class ShotSums {
  public:
    explicit ShotSums(const std::vector<BranchPoint>& points);
    PointSums of(std::size_t from, std::size_t to) const;  // points [from, to)
    std::size_t size() const { return prefix_.size() - 1; }

  private:
    std::vector<PointSums> prefix_;
};

struct RunLine {
    double intercept = 0.0;
    double slope = 0.0;  // ms per distance unit
    double squares = 0.0;
};

// The least-squares line of a run (of two points or more), and the line through the shot.
RunLine lineOfRun(const PointSums& sums);
RunLine lineThroughShot(const PointSums& sums);

struct ShotSplit {
    // end[j]: one past the last point of layer j's branch; layer 1's branch starts at 0.
    std::array<std::size_t, 5> end{};
    // The points from here to the last belong to the layer above the deepest: beyond them the
    // deepest wave no longer reaches the spread from this shot. The count of points when none.
    std::size_t trailing = 0;
    double squares = 0.0;    // the branches' squared misfit
    bool plausible = false;  // slopes that fall layer by layer, the direct wave's above 0
};

// The sums of the points of layer j (1 to `layers`) in a split.
PointSums layerSums(const ShotSums& sums, const ShotSplit& split, std::size_t j,
                    std::size_t layers);

// The direct wave takes 0 or more points, every head wave 2 or more, but the deepest, which may
// take none: its wave may come up from the other shot only. Where the deepest wave stops
// reaching before the far end, the layer above takes the last few points (its branch before
// the deepest's may then be empty).
constexpr std::size_t fewestDirectPoints = 0;
constexpr std::size_t fewestHeadWavePoints = 2;
constexpr std::size_t mostTrailingPoints = 3;

// The `count` best splits of the points into `layers` branches: plausible ones first, each
// kind in order of squared misfit, ties in order of the split points. Nothing when the points
// are too few.
std::vector<ShotSplit> bestSplits(const ShotSums& sums, std::int16_t layers, std::size_t count);

}  // namespace quentaro
