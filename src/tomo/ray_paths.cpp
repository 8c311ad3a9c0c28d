// Steps of a quarter cell against the gradient of the bilinear time in the cell the ray is in,
// kept inside the model (a step above the surface is taken down to it), until the ray is within
// two cells of the shot, where the times are the straight ray's and the ray ends straight.
// Every piece of the path, an eighth of a cell at most, counts for the cell of its middle.
#include "tomo/ray_paths.h"

#include <algorithm>
#include <cmath>

#include "tomo/eikonal.h"

namespace quentaro {
namespace {

class RayWalk {
  public:
    RayWalk(const TomoGrid& grid, const std::vector<double>& times) : grid_(grid), times_(times) {}

    RayPath walk(GridPoint shot, GridPoint geophone) {
        const double step = grid_.cell / 4.0;
        const int stepLimit = 16 * (grid_.rows + grid_.columns) + 64;
        GridPoint at = geophone;
        path_.points.push_back(at);
        for (int taken = 0; taken < stepLimit; ++taken) {
            if (std::hypot(at.x - shot.x, at.z - shot.z) <= 2.0 * grid_.cell) break;
            const auto [gx, gz] = gradientAt(at);
            const double size = std::hypot(gx, gz);
            if (!(size > 0.0) || !std::isfinite(size)) break;
            const GridPoint next = insideModel({at.x - step * gx / size, at.z - step * gz / size});
            addSegment(at, next);
            at = next;
        }
        addSegment(at, shot);
        return finish();
    }

  private:
    std::pair<double, double> gradientAt(GridPoint point) const {
        const CellPlace p = cellPlaceOf(grid_, point);
        const double t00 = times_[grid_.nodeAt(p.row, p.column)];
        const double t10 = times_[grid_.nodeAt(p.row, p.column + 1)];
        const double t01 = times_[grid_.nodeAt(p.row + 1, p.column)];
        const double t11 = times_[grid_.nodeAt(p.row + 1, p.column + 1)];
        const double alongU = (t10 - t00) * (1.0 - p.v) + (t11 - t01) * p.v;
        const double alongV = (t01 - t00) * (1.0 - p.u) + (t11 - t10) * p.u;
        return {alongU / grid_.cell, -alongV / grid_.cell};
    }

    GridPoint insideModel(GridPoint point) const {
        const double right = grid_.nodeX(grid_.columns);
        point.x = std::clamp(point.x, grid_.left, right);
        const double bottom = grid_.nodeZ(grid_.rows);
        point.z = std::clamp(point.z, bottom, grid_.surfaceZ(columnOf(grid_, point.x)));
        return point;
    }

    void addSegment(GridPoint from, GridPoint to) {
        const double length = std::hypot(to.x - from.x, to.z - from.z);
        const int pieces = std::max(1, static_cast<int>(std::ceil(8.0 * length / grid_.cell)));
        for (int piece = 0; piece < pieces; ++piece) {
            const double f = (piece + 0.5) / pieces;
            const CellPlace place =
                cellPlaceOf(grid_, {from.x + f * (to.x - from.x), from.z + f * (to.z - from.z)});
            pieces_.emplace_back(grid_.cellAt(place.row, place.column), length / pieces);
        }
        path_.points.push_back(to);
    }

    RayPath finish() {
        std::sort(pieces_.begin(), pieces_.end());
        for (const auto& [cell, length] : pieces_) {
            if (!path_.lengths.empty() && path_.lengths.back().first == cell)
                path_.lengths.back().second += length;
            else
                path_.lengths.emplace_back(cell, length);
        }
        return std::move(path_);
    }

    const TomoGrid& grid_;
    const std::vector<double>& times_;
    std::vector<std::pair<std::size_t, double>> pieces_;
    RayPath path_;
};

}  // namespace

RayPath traceRay(const TomoGrid& grid, const std::vector<double>& nodeTimes, GridPoint shot,
                 GridPoint geophone) {
    return RayWalk(grid, nodeTimes).walk(shot, geophone);
}

}  // namespace quentaro
