// First-arrival times by a second method, for judging the tomography: Dijkstra's shortest paths
// on a fine graph of points joined to every point within a few steps in each direction, each
// link's time its length times the mean slowness of a continuous velocity function sampled
// along it. Independent of the grid, the cells and the fast marching of the program.
#pragma once

#include <functional>
#include <vector>

namespace quentaro::testing {

struct FineGraph {
    double left = 0.0;  // x of the first point (m)
    double right = 0.0;
    double depth = 0.0;  // of the last row of points below the flat surface at 0
    double spacing = 0.25;
    int reach = 5;  // links to the points up to this many steps away in x and in depth
};

// The time (s) from a shot at the surface at shotX to each geophone at the surface; velocity
// (m/s) of x and depth.
std::vector<double> shortestPathTimes(const FineGraph& graph,
                                      const std::function<double(double x, double depth)>& velocity,
                                      double shotX, const std::vector<double>& geophoneX);

}  // namespace quentaro::testing
