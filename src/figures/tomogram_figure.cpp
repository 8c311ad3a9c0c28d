// Elevations upward, the vertical scale free so that a shallow line fills the page; the scale
// of colours is viridis (perceptually even, readable in grey and by most colour-blind eyes)
// over the velocities of the cells rays cross, and the contours are those of the bar's ticks,
// traced by marching squares between the centres of covered cells.
#include "figures/tomogram_figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>

#include "figures/figure_frame.h"
#include "figures/figure_page.h"

namespace quentaro {
namespace {

// Viridis at nine even steps.
constexpr std::array<unsigned, 9> viridis{0x440154, 0x472D7B, 0x3B528B, 0x2C728E, 0x21918C,
                                          0x28AE80, 0x5EC962, 0xADDC30, 0xFDE725};
// For cells in the model that coveredCells leaves out. It is a light grey, which is not among the
// colours of the scale.
constexpr unsigned maskedColour = 0xE6E6E6;

// Worked out once by scaleOf and then shared by the cells, the contours and the colour bar, so
// that a colour means the same velocity in the picture and on the bar.
struct VelocityScale {
    double slowest = 0.0;
    double fastest = 1.0;
    double step = 1.0;         // of the bar's ticks
    double contourStep = 1.0;  // of the contours
};

// What the picture draws: the cells that are covered, and the scale of their velocities.
struct PictureCells {
    // A reference, so the picture must outlive this object.
    const TomogramPicture& picture;
    std::vector<bool> covered;

    // The model test comes first and guards the lookup: a cell outside the model is not looked up
    // in covered. `covered` has one entry per cell of the grid, in the order of cellAt.
    bool shown(int row, int column) const {
        return picture.grid.inModel(row, column) && covered[picture.grid.cellAt(row, column)];
    }
};

// A cell counts when a ray has left some coverage in it and its slowness is positive, so that its
// velocity, 1 / slowness, exists.
bool crossed(const TomogramPicture& p, int row, int column) {
    if (!p.grid.inModel(row, column)) return false;
    const std::size_t cell = p.grid.cellAt(row, column);
    return p.tomogram.coverage[cell] > 0.0 && p.tomogram.slowness[cell] > 0.0;
}

// The cells between the highest and the lowest crossed by a ray in each column: fine cells
// between neighbouring rays are no less known than those they cross.
std::vector<bool> coveredCells(const TomogramPicture& p) {
    const TomoGrid& g = p.grid;
    std::vector<bool> covered(g.cellCount(), false);
    for (int column = 0; column < g.columns; ++column) {
        // These starting values make an empty range, so a column that no ray crosses stays
        // uncovered. With rays crossing rows 3 and 7 alone, rows 3 to 7 are all marked.
        int highest = g.rows, lowest = -1;
        // Begins at the column's first row in the model; the rows above it lie over the ground.
        for (int row = g.firstRow[column]; row < g.rows; ++row)
            if (crossed(p, row, column)) {
                highest = std::min(highest, row);
                lowest = row;
            }
        for (int row = highest; row <= lowest; ++row) covered[g.cellAt(row, column)] = true;
    }
    return covered;
}

// Divides by the slowness without a test. It is asked for covered cells, after shown() has
// answered for them.
double velocityAt(const TomogramPicture& p, int row, int column) {
    return 1.0 / p.tomogram.slowness[p.grid.cellAt(row, column)];
}

// From the 2nd to the 98th percentile of the covered cells' velocities, widened to whole
// ticks: a few extreme cells at the edge of the coverage would take the whole scale.
VelocityScale scaleOf(const PictureCells& cells) {
    const TomoGrid& g = cells.picture.grid;
    std::vector<double> velocities;
    for (int row = 0; row < g.rows; ++row)
        for (int column = 0; column < g.columns; ++column)
            if (cells.shown(row, column))
                velocities.push_back(velocityAt(cells.picture, row, column));
    // Used when no cell is covered, so that the bar still has a range to show.
    VelocityScale scale{0.0, 1000.0, 1.0, 1.0};
    if (!velocities.empty()) {
        std::sort(velocities.begin(), velocities.end());
        const auto at = [&](double share) {
            // The index is cut down to a whole number, with no interpolation. Of 60 sorted
            // velocities, entry 1 (from 1.18) and entry 57 (from 57.82) become the ends.
            return velocities[static_cast<std::size_t>(share *
                                                       static_cast<double>(velocities.size() - 1))];
        };
        scale.slowest = at(0.02);
        scale.fastest = at(0.98);
    }
    roundOut(scale.slowest, scale.fastest, 6);
    // Both steps come from the range after rounding, since the bar's first tick stands at the
    // rounded slowest velocity. The contours ask for 12 intervals where the bar asks for 6, so
    // they can lie closer together than the ticks.
    scale.step = tickStep(scale.fastest - scale.slowest, 6);
    scale.contourStep = tickStep(scale.fastest - scale.slowest, 12);
    return scale;
}

// Down to a little below the deepest covered cell: a grid made deep enough for any line leaves
// most of its depth to no ray.
FigureFrame frameOf(const PictureCells& cells) {
    // Elevation falls as the row number rises, so the deepest covered cell ends at node row + 1
    // and the smaller of two elevations is the lower one.
    const TomoGrid& grid = cells.picture.grid;
    FigureFrame frame{62.0, 34.0, figureWidth - 62.0 - 76.0, figureHeight - 34.0 - 46.0};
    frame.xMin = grid.left;
    frame.xMax = grid.nodeX(grid.columns);
    int deepest = 0;
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column)
            if (cells.shown(row, column)) deepest = std::max(deepest, row + 1);
    // The column whose model starts furthest down has the lowest ground. The plot reaches at least
    // one cell below it, even where no cell is covered.
    const double lowestSurface =
        grid.nodeZ(*std::max_element(grid.firstRow.begin(), grid.firstRow.end()));
    const double bottom = std::min(grid.nodeZ(deepest), lowestSurface - grid.cell);
    // Adds a tenth of the height below, but does not go past the grid's own bottom. With the top
    // at 100, bottom at 60 and the grid ending at 0, the plot runs from 56 to 103.52; the room
    // above is for the sensors' marks.
    frame.yMin = std::max(grid.nodeZ(grid.rows), bottom - 0.1 * (grid.top - bottom));
    frame.yMax = grid.top + 0.08 * (grid.top - frame.yMin);
    return frame;
}

void drawCells(cairo_t* cr, const PictureCells& cells, const FigureFrame& f,
               const VelocityScale& scale) {
    const TomogramPicture& p = cells.picture;
    const TomoGrid& g = p.grid;
    for (int row = 0; row < g.rows; ++row)
        for (int column = 0; column < g.columns; ++column) {
            // Cells outside the model are left unpainted, so the page shows through above the
            // ground.
            if (!g.inModel(row, column)) continue;
            // Velocities beyond the ends of the scale take the end colours, as velocityColour
            // clamps them.
            setColour(cr, cells.shown(row, column) ? velocityColour(velocityAt(p, row, column),
                                                                    scale.slowest, scale.fastest)
                                                   : maskedColour);
            const double x0 = f.pageX(g.nodeX(column)), x1 = f.pageX(g.nodeX(column + 1));
            const double y0 = f.pageY(g.nodeZ(row)), y1 = f.pageY(g.nodeZ(row + 1));
            // A hair wider than the cell, so that no seam shows between neighbours.
            cairo_rectangle(cr, x0, y0, x1 - x0 + 0.3, y1 - y0 + 0.3);
            cairo_fill(cr);
        }
}

// One square of four covered centres: the segments of `level` across it.
void contourSquare(cairo_t* cr, const TomogramPicture& p, const FigureFrame& f, int row, int column,
                   double level) {
    const TomoGrid& g = p.grid;
    // The corners go round the square, so each one and the next share a side, and the last closes
    // on the first.
    const std::array<std::array<int, 2>, 4> corners{
        {{row, column}, {row, column + 1}, {row + 1, column + 1}, {row + 1, column}}};
    std::array<double, 4> v{};
    for (std::size_t k = 0; k < 4; ++k) v[k] = velocityAt(p, corners[k][0], corners[k][1]);
    std::vector<GridPoint> crossings;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t next = (k + 1) % 4;
        // A corner exactly at the level counts as above it. Going round, the sides switch an even
        // number of times, so there are 0, 2 or 4 crossings and the pairing below leaves none
        // over. It also means the two values differ, so the division for t is not by zero.
        if ((v[k] < level) == (v[next] < level)) continue;
        // Linear interpolation along the side: from 1400 to 1600, the level 1450 is crossed at t =
        // 0.25.
        const double t = (level - v[k]) / (v[next] - v[k]);
        const auto at = [&](std::size_t c) {
            return GridPoint{g.centreX(corners[c][1]), g.centreZ(corners[c][0])};
        };
        crossings.push_back(
            {at(k).x + t * (at(next).x - at(k).x), at(k).z + t * (at(next).z - at(k).z)});
    }
    // Four crossings occur when opposite corners are on the same side of the level. They are
    // joined in the order found, first with second and third with fourth.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        cairo_move_to(cr, f.pageX(crossings[k].x), f.pageY(crossings[k].z));
        cairo_line_to(cr, f.pageX(crossings[k + 1].x), f.pageY(crossings[k + 1].z));
    }
}

// All levels are gathered into one path and stroked once at the end, as they share colour and
// width.
void drawContours(cairo_t* cr, const PictureCells& cells, const FigureFrame& f,
                  const VelocityScale& scale) {
    const TomogramPicture& p = cells.picture;
    setColour(cr, 0x000000);
    cairo_set_line_width(cr, 0.5);
    const double step = scale.contourStep;
    // Starts at the first multiple of the step above the slowest velocity and stops short of the
    // fastest. From 1000 to 2000 in steps of 200 the levels are 1200 to 1800. The small tolerances
    // keep rounding errors from letting in a contour at either end.
    for (double level = std::ceil(scale.slowest / step + 1e-9) * step;
         level < scale.fastest - 1e-9 * step; level += step)
        for (int row = 0; row + 1 < p.grid.rows; ++row)
            for (int column = 0; column + 1 < p.grid.columns; ++column)
                if (cells.shown(row, column) && cells.shown(row, column + 1) &&
                    cells.shown(row + 1, column) && cells.shown(row + 1, column + 1))
                    contourSquare(cr, p, f, row, column, level);
    cairo_stroke(cr);
}

// Each ray is stroked by itself, so the faint white adds up where rays overlap and dense bundles
// look brighter. In one common path the overlaps would not build up.
void drawRays(cairo_t* cr, const TomogramPicture& p, const FigureFrame& f) {
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.35);
    cairo_set_line_width(cr, 0.3);
    for (const RayPath& ray : p.tomogram.rays) {
        for (std::size_t k = 0; k < ray.points.size(); ++k) {
            const double x = f.pageX(ray.points[k].x), y = f.pageY(ray.points[k].z);
            if (k == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
}

// Uses the caller's colour, width and dash, and leaves the path empty.
void drawLine(cairo_t* cr, const FigureFrame& f, const std::vector<GridPoint>& points) {
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k == 0)
            cairo_move_to(cr, f.pageX(points[k].x), f.pageY(points[k].z));
        else
            cairo_line_to(cr, f.pageX(points[k].x), f.pageY(points[k].z));
    }
    cairo_stroke(cr);
}

// Lays the model's interfaces, dashed white, and the refractor depths, solid with a dot at each
// point, over the tomogram for comparison.
void drawComparisons(cairo_t* cr, const TomogramPicture& p, const FigureFrame& f) {
    const double dashes[] = {5.0, 3.0};
    cairo_set_line_width(cr, 1.4);
    setColour(cr, 0xFFFFFF);
    cairo_set_dash(cr, dashes, 2, 0.0);
    for (const auto& line : p.modelInterfaces) drawLine(cr, f, line);
    // Without this the refractor lines below would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0.0);
    setColour(cr, 0xE0307A);
    cairo_set_line_width(cr, 1.2);
    for (const auto& line : p.refractorDepths) {
        drawLine(cr, f, line);
        for (const GridPoint& point : line) {
            cairo_arc(cr, f.pageX(point.x), f.pageY(point.z), 1.8, 0.0, 2.0 * std::numbers::pi);
            cairo_fill(cr);
        }
    }
}

// Draws the ground as the grid has it, in steps: a level run across each column, joined at the
// node by an upright to the height of the next.
void drawSurfaceAndSensors(cairo_t* cr, const TomogramPicture& p, const FigureFrame& f) {
    const TomoGrid& g = p.grid;
    setColour(cr, 0x000000);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, f.pageX(g.nodeX(0)), f.pageY(g.surfaceZ(0)));
    for (int column = 0; column < g.columns; ++column) {
        cairo_line_to(cr, f.pageX(g.nodeX(column)), f.pageY(g.surfaceZ(column)));
        cairo_line_to(cr, f.pageX(g.nodeX(column + 1)), f.pageY(g.surfaceZ(column)));
    }
    cairo_stroke(cr);
    // Many picks share a geophone or a shot, and the sets reduce them to one mark per position.
    // Positions count as equal only when they are exactly so.
    std::set<double> geophones, shots;
    for (const TomoPick& pick : p.picks) {
        geophones.insert(pick.geophoneAt.x);
        shots.insert(pick.shotAt.x);
    }
    // surfacePoint gives the height on the grid's ground, so the marks follow the line drawn
    // above. Shots are lifted further, 10 against 3.5, to clear the geophones.
    for (const double x : geophones)
        drawGeophone(cr, f.pageX(x), f.pageY(surfacePoint(g, x).z) - 3.5);
    for (const double x : shots) drawShot(cr, f.pageX(x), f.pageY(surfacePoint(g, x).z) - 10.0);
}

void drawColourBar(cairo_t* cr, const FigureFrame& f, const VelocityScale& scale) {
    const double left = f.left + f.width + 14.0, width = 10.0;
    constexpr int bands = 96;
    for (int band = 0; band < bands; ++band) {
        // Each band takes the velocity at its lower edge, with band 0 at the foot of the bar. The
        // top band is therefore coloured for 95/96 of the range.
        const double v0 = scale.slowest + (scale.fastest - scale.slowest) * band / bands;
        setColour(cr, velocityColour(v0, scale.slowest, scale.fastest));
        const double y = f.top + f.height * (1.0 - static_cast<double>(band + 1) / bands);
        // The extra 0.3 reaches into the band below, which hides seams; the outline is drawn
        // afterwards so that the bands do not cover it.
        cairo_rectangle(cr, left, y, width, f.height / bands + 0.3);
        cairo_fill(cr);
    }
    setColour(cr, 0x000000);
    cairo_set_line_width(cr, 0.8);
    cairo_rectangle(cr, left, f.top, width, f.height);
    cairo_stroke(cr);
    cairo_set_font_size(cr, 8.0);
    // Repeated addition can drift slightly past the fastest velocity; the tolerance keeps the top
    // tick from being lost.
    for (double v = scale.slowest; v <= scale.fastest + 1e-9 * scale.step; v += scale.step) {
        // On a bar from 1000 to 3000, the tick for 1500 stands three quarters of the way down from
        // the top.
        const double y =
            f.top + f.height * (1.0 - (v - scale.slowest) / (scale.fastest - scale.slowest));
        cairo_move_to(cr, left + width, y);
        cairo_line_to(cr, left + width + 3.0, y);
        cairo_stroke(cr);
        drawText(cr, left + width + 5.0, y, tickNumberText(v, scale.step), 0.0);
    }
    drawText(cr, left + width / 2.0, f.top - 8.0, "m/s", 0.5);
}

void drawTitle(cairo_t* cr, const TomogramPicture& p, const FigureFrame& f) {
    cairo_set_font_size(cr, 10.0);
    drawText(cr, f.left, 16.0, "Tomogram", 0.0);
    cairo_set_font_size(cr, 9.0);
    // Reads the last iteration, so the tomogram must have at least one.
    const TomoIteration& last = p.tomogram.iterations.back();
    // Page length per metre upward over that along the line; 1 would be true scale.
    const double exaggeration = (f.height / (f.yMax - f.yMin)) / (f.width / (f.xMax - f.xMin));
    drawText(cr, f.left + f.width, 16.0,
             "chi-squared " + tickNumberText(last.chi2, 0.01) + ", RMS " +
                 tickNumberText(last.rmsMs, 0.01) + " ms; vertical exaggeration " +
                 tickNumberText(exaggeration, 0.1) + " : 1",
             1.0);
}

}  // namespace

// Interpolates between neighbouring entries of the table, and clamps velocities outside the range
// to its ends. A range of zero width gives the middle colour instead of a division by zero.
unsigned velocityColour(double velocity, double slowest, double fastest) {
    const double span = fastest - slowest;
    const double t = span > 0.0 ? std::clamp((velocity - slowest) / span, 0.0, 1.0) : 0.5;
    const double place = t * static_cast<double>(viridis.size() - 1);
    // The cap leaves room for below + 1. At t = 1, place is 8, below is held at 7 and f becomes 1,
    // which gives exactly the last colour; at t = 0.3, place is 2.4, so the result lies 0.4 of the
    // way from entry 2 to entry 3.
    const auto below = std::min(static_cast<std::size_t>(place), viridis.size() - 2);
    const double f = place - static_cast<double>(below);
    unsigned rgb = 0;
    // Red, green and blue are mixed separately, since interpolating the packed number would carry
    // from one channel into the next.
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double a = (viridis[below] >> shift) & 0xFF;
        const double b = (viridis[below + 1] >> shift) & 0xFF;
        rgb |= static_cast<unsigned>(std::lround(a + f * (b - a))) << shift;
    }
    return rgb;
}

void writeTomogramFigure(const TomogramPicture& picture, const std::string& path) {
    writeFigure(path, [&](cairo_t* cr) {
        // Coverage has to be known first, because both the frame's depth and the colour scale are
        // taken from the covered cells.
        const PictureCells cells{picture, coveredCells(picture)};
        const FigureFrame frame = frameOf(cells);
        const VelocityScale scale = scaleOf(cells);
        cairo_save(cr);
        cairo_rectangle(cr, frame.left, frame.top, frame.width, frame.height);
        cairo_clip(cr);
        // The order sets what covers what: the cells are opaque and go first, while the ground and
        // the sensors go last and stay visible over the rays and comparison lines.
        drawCells(cr, cells, frame, scale);
        drawContours(cr, cells, frame, scale);
        if (picture.rays) drawRays(cr, picture, frame);
        drawComparisons(cr, picture, frame);
        drawSurfaceAndSensors(cr, picture, frame);
        // The axes, the bar to the right of the plot and the title above it would be cut off if
        // the clip were still in force.
        cairo_restore(cr);
        drawAxes(cr, frame, "Distance (m)", "Elevation (m)");
        drawColourBar(cr, frame, scale);
        drawTitle(cr, picture, frame);
    });
}

}  // namespace quentaro
