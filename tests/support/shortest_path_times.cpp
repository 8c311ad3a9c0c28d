// The graph is laid out row by row from the surface; the links of one point are the steps
// (dx, dz) with no common divisor, so that no link runs over another, and each link's slowness
// is Simpson's mean of the slowness at its ends and its middle, sampled once on a grid of half
// the spacing. Shots and geophones take the nearest surface point.
#include "support/shortest_path_times.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <queue>
#include <utility>

namespace quentaro::testing {
namespace {

struct Step {
    int dx;
    int dz;
    double length;
};

std::vector<Step> stepsWithin(int reach, double spacing) {
    std::vector<Step> steps;
    for (int dz = -reach; dz <= reach; ++dz)
        for (int dx = -reach; dx <= reach; ++dx)
            if ((dx != 0 || dz != 0) && std::gcd(dx, dz) == 1)
                steps.push_back({dx, dz, spacing * std::hypot(dx, dz)});
    return steps;
}

}  // namespace

std::vector<double> shortestPathTimes(const FineGraph& graph,
                                      const std::function<double(double x, double depth)>& velocity,
                                      double shotX, const std::vector<double>& geophoneX) {
    const int columns =
        static_cast<int>(std::lround((graph.right - graph.left) / graph.spacing)) + 1;
    const int rows = static_cast<int>(std::lround(graph.depth / graph.spacing)) + 1;
    const auto index = [columns](int row, int column) {
        return static_cast<std::size_t>(row) * columns + column;
    };
    const auto columnOf = [&](double x) {
        return static_cast<int>(std::lround((x - graph.left) / graph.spacing));
    };
    const auto steps = stepsWithin(graph.reach, graph.spacing);
    // Slowness at every half step: point (row, column) of the graph is (2 row, 2 column) here.
    const int halfColumns = 2 * columns - 1;
    std::vector<double> slowness(static_cast<std::size_t>(2 * rows - 1) * halfColumns);
    for (int r = 0; r < 2 * rows - 1; ++r)
        for (int c = 0; c < halfColumns; ++c)
            slowness[static_cast<std::size_t>(r) * halfColumns + c] =
                1.0 / velocity(graph.left + 0.5 * graph.spacing * c, 0.5 * graph.spacing * r);
    const auto slownessAt = [&](int halfRow, int halfColumn) {
        return slowness[static_cast<std::size_t>(halfRow) * halfColumns + halfColumn];
    };
    std::vector<double> times(static_cast<std::size_t>(rows) * columns,
                              std::numeric_limits<double>::infinity());
    using Entry = std::pair<double, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    times[index(0, columnOf(shotX))] = 0.0;
    queue.push({0.0, index(0, columnOf(shotX))});
    while (!queue.empty()) {
        const auto [time, node] = queue.top();
        queue.pop();
        if (time > times[node]) continue;
        const int row = static_cast<int>(node / columns), column = static_cast<int>(node % columns);
        for (const Step& step : steps) {
            const int r = row + step.dz, c = column + step.dx;
            if (r < 0 || r >= rows || c < 0 || c >= columns) continue;
            const double mean = (slownessAt(2 * row, 2 * column) +
                                 4.0 * slownessAt(2 * row + step.dz, 2 * column + step.dx) +
                                 slownessAt(2 * r, 2 * c)) /
                                6.0;
            const double next = time + step.length * mean;
            if (next < times[index(r, c)]) {
                times[index(r, c)] = next;
                queue.push({next, index(r, c)});
            }
        }
    }
    std::vector<double> arrivals;
    for (const double x : geophoneX) arrivals.push_back(times[index(0, columnOf(x))]);
    return arrivals;
}

}  // namespace quentaro::testing
