// Fast marching over the nodes. A node's trial time is the least over the model cells at its
// corner of the upwind solution in that cell's slowness: the two accepted neighbours on the
// cell's edges together (the quadratic of the eikonal equation), or either alone along its
// edge. A neighbour whose next node in line is accepted too, and earlier, gives a second-order
// difference. The heap orders by time, then by node, so that every run accepts the same order.
#include "tomo/eikonal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <utility>

namespace quentaro {
namespace {

constexpr double unreached = std::numeric_limits<double>::infinity();
// Nodes within this many cells of the source (in x and in z) take the straight ray's time.
constexpr int startRadius = 2;

enum class NodeState : std::uint8_t { far, trial, accepted };

// The time is factored as T = T0 tau, T0 the straight ray's time in the source's slowness, and
// the differences are those of tau, which stays smooth where T is most curved, at the source.
// One difference along an axis: dT/dx = alpha tau - beta.
struct Difference {
    double alpha = 0.0;
    double beta = 0.0;
    double upwind = 0.0;  // the neighbour's own time, which the solution must not undercut
    double sign = 0.0;    // +1 for a neighbour behind the node along the axis, -1 ahead, 0 none
};

// The factor T0 and its gradient at a node.
struct Factor {
    double time = 0.0;
    double gradientX = 0.0;
    double gradientZ = 0.0;
};

class FastMarching {
  public:
    FastMarching(const TomoGrid& grid, const std::vector<double>& slowness)
        : grid_(grid),
          slowness_(slowness),
          times_(grid.nodeCount(), unreached),
          taus_(grid.nodeCount(), 1.0),
          states_(grid.nodeCount(), NodeState::far),
          nodesInModel_(nodesInModel(grid)) {}

    std::vector<double> run(GridPoint source) {
        source_ = source;
        const CellPlace place = cellPlaceOf(grid_, source);
        sourceSlowness_ = slowness_[grid_.cellAt(place.row, place.column)];
        startAround(source);
        while (!heap_.empty()) {
            const auto [time, node] = heap_.top();
            heap_.pop();
            if (states_[node] == NodeState::accepted || time != times_[node]) continue;
            accept(node);
            updateNeighbours(static_cast<int>(node / (grid_.columns + 1)),
                             static_cast<int>(node % (grid_.columns + 1)));
        }
        return std::move(times_);
    }

  private:
    using Entry = std::pair<double, std::size_t>;

    // Whether each node is a corner of a cell in the model.
    static std::vector<std::uint8_t> nodesInModel(const TomoGrid& grid) {
        std::vector<std::uint8_t> in(grid.nodeCount(), 0);
        for (int row = 0; row < grid.rows; ++row)
            for (int column = 0; column < grid.columns; ++column)
                if (grid.inModel(row, column))
                    for (int r = row; r <= row + 1; ++r)
                        for (int c = column; c <= column + 1; ++c) in[grid.nodeAt(r, c)] = 1;
        return in;
    }

    bool nodeInModel(int row, int column) const {
        return nodesInModel_[grid_.nodeAt(row, column)] != 0;
    }

    // Its time stands from now on, and so does its tau, which its neighbours read often.
    void accept(std::size_t node) {
        states_[node] = NodeState::accepted;
        const int row = static_cast<int>(node / (grid_.columns + 1));
        const int column = static_cast<int>(node % (grid_.columns + 1));
        const double t0 = factorAt(row, column).time;
        taus_[node] = t0 > 0.0 ? times_[node] / t0 : 1.0;
    }

    bool accepted(int row, int column) const {
        return row >= 0 && row <= grid_.rows && column >= 0 && column <= grid_.columns &&
               states_[grid_.nodeAt(row, column)] == NodeState::accepted;
    }

    double timeOf(int row, int column) const { return times_[grid_.nodeAt(row, column)]; }

    void startAround(GridPoint source) {
        const CellPlace place = cellPlaceOf(grid_, source);
        for (int row = place.row - startRadius + 1; row <= place.row + startRadius; ++row)
            for (int column = place.column - startRadius + 1; column <= place.column + startRadius;
                 ++column) {
                if (row < 0 || row > grid_.rows || column < 0 || column > grid_.columns ||
                    !nodeInModel(row, column))
                    continue;
                const GridPoint node{grid_.nodeX(column), grid_.nodeZ(row)};
                const double time = straightRayTime(grid_, slowness_, source, node);
                if (!std::isfinite(time)) continue;
                times_[grid_.nodeAt(row, column)] = time;
                states_[grid_.nodeAt(row, column)] = NodeState::trial;
                heap_.push({time, grid_.nodeAt(row, column)});
            }
        // The straight times stand: accept them all before marching on from them.
        std::vector<Entry> started;
        while (!heap_.empty()) {
            started.push_back(heap_.top());
            heap_.pop();
        }
        for (const Entry& entry : started) accept(entry.second);
        for (const Entry& entry : started)
            updateNeighbours(static_cast<int>(entry.second / (grid_.columns + 1)),
                             static_cast<int>(entry.second % (grid_.columns + 1)));
    }

    void updateNeighbours(int row, int column) {
        constexpr std::array<std::array<int, 2>, 4> steps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
        for (const auto& step : steps) {
            const int r = row + step[0];
            const int c = column + step[1];
            if (r < 0 || r > grid_.rows || c < 0 || c > grid_.columns) continue;
            const std::size_t node = grid_.nodeAt(r, c);
            if (states_[node] == NodeState::accepted || !nodeInModel(r, c)) continue;
            const double time = trialTime(r, c);
            if (time < times_[node]) {
                times_[node] = time;
                states_[node] = NodeState::trial;
                heap_.push({time, node});
            }
        }
    }

    Factor factorAt(int row, int column) const {
        const double dx = grid_.nodeX(column) - source_.x;
        const double dz = grid_.nodeZ(row) - source_.z;
        const double distance = std::sqrt(dx * dx + dz * dz);
        if (distance == 0.0) return {};
        return {sourceSlowness_ * distance, sourceSlowness_ * dx / distance,
                sourceSlowness_ * dz / distance};
    }

    double tauOf(int row, int column) const { return taus_[grid_.nodeAt(row, column)]; }

    // The difference toward the accepted neighbour `step` away (`direction` its unit step in
    // metres of x or z, sign included), of second order when the next node in line is accepted
    // and earlier; the factor's own slope alone (tau constant) when the neighbour is not there.
    Difference differenceToward(int row, int column, int rowStep, int columnStep,
                                double factorSlope, double t0, bool& used) const {
        const int r1 = row + rowStep, c1 = column + columnStep;
        used = accepted(r1, c1);
        if (!used) return {factorSlope, 0.0, 0.0};
        // +1 for a neighbour behind the node along its axis (x, or depth for rows).
        const double sign = -static_cast<double>(rowStep + columnStep);
        const double h = grid_.cell;
        const double tau1 = tauOf(r1, c1);
        const int r2 = r1 + rowStep, c2 = c1 + columnStep;
        if (accepted(r2, c2) && timeOf(r2, c2) <= timeOf(r1, c1)) {
            const double tau2 = tauOf(r2, c2);
            return {factorSlope + 1.5 * t0 * sign / h, t0 * sign * (4.0 * tau1 - tau2) / (2.0 * h),
                    timeOf(r1, c1), sign};
        }
        return {factorSlope + t0 * sign / h, t0 * sign * tau1 / h, timeOf(r1, c1), sign};
    }

    double trialTime(int row, int column) const {
        const Factor factor = factorAt(row, column);
        double best = unreached;
        for (int cellRow = row - 1; cellRow <= row; ++cellRow)
            for (int cellColumn = column - 1; cellColumn <= column; ++cellColumn) {
                if (!grid_.inModel(cellRow, cellColumn)) continue;
                const double s = slowness_[grid_.cellAt(cellRow, cellColumn)];
                bool acrossUsed = false, downUsed = false;
                // Rows count downward, so a neighbour a row up lies at larger z.
                const Difference across =
                    differenceToward(row, column, 0, cellColumn < column ? -1 : 1, factor.gradientX,
                                     factor.time, acrossUsed);
                const Difference down = differenceToward(row, column, cellRow < row ? -1 : 1, 0,
                                                         -factor.gradientZ, factor.time, downUsed);
                best =
                    std::min(best, solveInCell(across, acrossUsed, down, downUsed, s, factor.time));
            }
        return best;
    }

    // tau from (alpha_p tau - beta_p)^2 + (alpha_q tau - beta_q)^2 = s^2, its larger root; the
    // time only if it comes after the neighbours it was made from and the front it gives moves
    // away from them (its slope along each axis pointing from the neighbour to the node).
    static double solveFactored(const Difference& p, const Difference& q, double s, double t0) {
        const double a = p.alpha * p.alpha + q.alpha * q.alpha;
        const double b = p.alpha * p.beta + q.alpha * q.beta;
        const double c = p.beta * p.beta + q.beta * q.beta - s * s;
        const double discriminant = b * b - a * c;
        if (a <= 0.0 || discriminant < 0.0) return unreached;
        const double tau = (b + std::sqrt(discriminant)) / a;
        const double time = t0 * tau;
        const bool upwind = time >= p.upwind && time >= q.upwind;
        const bool causal =
            p.sign * (p.alpha * tau - p.beta) >= 0.0 && q.sign * (q.alpha * tau - q.beta) >= 0.0;
        return upwind && causal ? time : unreached;
    }

    double solveInCell(const Difference& across, bool acrossUsed, const Difference& down,
                       bool downUsed, double s, double t0) const {
        if (!acrossUsed && !downUsed) return unreached;
        double time = acrossUsed && downUsed ? solveFactored(across, down, s, t0) : unreached;
        if (std::isfinite(time)) return time;
        // One neighbour, or no factored solution: the plain step along an edge. A factored step
        // from one neighbour would take the other slope from the straight ray, which a head
        // wave does not follow, and run ahead of the true front.
        const double h = grid_.cell;
        return std::min(acrossUsed ? across.upwind + h * s : unreached,
                        downUsed ? down.upwind + h * s : unreached);
    }

    const TomoGrid& grid_;
    const std::vector<double>& slowness_;
    std::vector<double> times_;
    std::vector<double> taus_;  // of the accepted nodes: T / T0
    std::vector<NodeState> states_;
    std::vector<std::uint8_t> nodesInModel_;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap_;
    GridPoint source_;
    double sourceSlowness_ = 0.0;
};

bool aboveSurface(const TomoGrid& grid, GridPoint point) {
    const int column = columnOf(grid, point.x);
    return point.z > grid.surfaceZ(column) + 1e-9 * grid.cell;
}

}  // namespace

CellPlace cellPlaceOf(const TomoGrid& grid, GridPoint point) {
    CellPlace place;
    place.column = columnOf(grid, point.x);
    const double down = std::floor((grid.top - point.z) / grid.cell);
    const double first = grid.firstRow[static_cast<std::size_t>(place.column)];
    place.row = static_cast<int>(std::clamp(down, first, static_cast<double>(grid.rows - 1)));
    place.u = std::clamp((point.x - grid.nodeX(place.column)) / grid.cell, 0.0, 1.0);
    place.v = std::clamp((grid.nodeZ(place.row) - point.z) / grid.cell, 0.0, 1.0);
    return place;
}

double straightRayTime(const TomoGrid& grid, const std::vector<double>& slowness, GridPoint from,
                       GridPoint to) {
    const double length = std::hypot(to.x - from.x, to.z - from.z);
    const int steps = std::max(1, static_cast<int>(std::ceil(8.0 * length / grid.cell)));
    double time = 0.0;
    for (int step = 0; step < steps; ++step) {
        const double f = (step + 0.5) / steps;
        const GridPoint at{from.x + f * (to.x - from.x), from.z + f * (to.z - from.z)};
        if (aboveSurface(grid, at)) return unreached;
        const CellPlace place = cellPlaceOf(grid, at);
        time += slowness[grid.cellAt(place.row, place.column)] * length / steps;
    }
    return time;
}

std::vector<double> firstArrivalTimes(const TomoGrid& grid, const std::vector<double>& slowness,
                                      GridPoint source) {
    return FastMarching(grid, slowness).run(source);
}

double timeAtPoint(const TomoGrid& grid, const std::vector<double>& nodeTimes, GridPoint point) {
    const CellPlace p = cellPlaceOf(grid, point);
    const double t00 = nodeTimes[grid.nodeAt(p.row, p.column)];
    const double t10 = nodeTimes[grid.nodeAt(p.row, p.column + 1)];
    const double t01 = nodeTimes[grid.nodeAt(p.row + 1, p.column)];
    const double t11 = nodeTimes[grid.nodeAt(p.row + 1, p.column + 1)];
    return (t00 * (1.0 - p.u) + t10 * p.u) * (1.0 - p.v) + (t01 * (1.0 - p.u) + t11 * p.u) * p.v;
}

}  // namespace quentaro
