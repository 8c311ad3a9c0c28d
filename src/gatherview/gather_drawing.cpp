// Wiggles, fill and picks go in as pixels, the labels as characters, so the cells of a braille
// or ASCII picture keep the labels readable and show each pick as a mark of its own.
#include "gatherview/gather_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gatherview/trace_amplitudes.h"
#include "gatherview/view_texts.h"

namespace quentaro {
namespace {

// Each trace of the current record is turned once into a list of screen points, from which its
// fill and its wiggle are both drawn. drawGather takes the traces in order: tracePoints scales the
// samples, fillPositiveLobes and drawWiggle draw them, and drawPickMark puts the pick on top; the
// time axis and the caret follow once per record. traceCentre gives wiggles, marks and caret the
// same columns, and timeRow gives picks and ticks the same rows, so they line up. The state is
// only read.
constexpr int areaWidth = gatherArea.right - gatherArea.left + 1;
// Both edges belong to the area, hence the 1 added: 592 columns (48 to 639) by 152 rows (16 to
// 167).
constexpr int areaHeight = gatherArea.bottom - gatherArea.top + 1;
// A unit amplitude deflects half a trace spacing; a gained one at most a whole spacing.
constexpr double unitDeflection = 0.5;
constexpr double largestDeflection = 1.0;

// Width of one trace's strip in pixels, kept fractional so that rounding does not add up across
// the record: 24 traces get 592 / 24 = 24.67 each. A count of 0 is taken as 1 to avoid dividing by
// zero.
double traceSpacing(std::size_t traceCount) {
    return static_cast<double>(areaWidth) /
           static_cast<double>(std::max<std::size_t>(traceCount, 1));
}

// Clamping keeps the deflections of the outermost traces inside the area, so a large one on the
// first trace does not run into the time labels.
int clampedColumn(double x) {
    return static_cast<int>(
        std::lround(std::clamp(x, double{gatherArea.left}, double{gatherArea.right})));
}

struct TracePoint {
    double deflection;  // pixels right of the zero line
    double row;         // pixel row, fractional
};

std::vector<TracePoint> tracePoints(const GatherViewState& state, std::size_t trace) {
    const ShotRecord& record = currentRecord(state);
    const std::vector<float>& raw = record.traces[trace].samples;
    const double interval = record.sampleInterval;
    // Written as a negated comparison so that a NaN interval is rejected too; the trace then has
    // no points and only its pick can be drawn.
    if (!(interval > 0.0) || !std::isfinite(interval)) return {};
    // Samples to the window's end, none below the area.
    const auto count =
        static_cast<std::size_t>(std::floor(state.windowLength / interval + 1e-9)) + 1;
    const SampleSpan span{0, std::min(raw.size(), count)};
    const float gain = gainOfSteps(state.gainStep);
    const std::vector<float> shown = shownAmplitudes(
        state.agc && trace < state.balanced.size() ? state.balanced[trace] : raw, span, gain);
    const double spacing = traceSpacing(record.traces.size());
    // Pixel rows per second, using the height less 1 so that a sample at the window's end lands on
    // the bottom row, 167, and not one below it.
    const double scale = static_cast<double>(areaHeight - 1) / state.windowLength;
    std::vector<TracePoint> points(shown.size());
    for (std::size_t at = 0; at < shown.size(); ++at) {
        // With a spacing of 24.67 pixels, a shown amplitude of 1 moves 12.3 pixels, and one of 3
        // would move 37 but is held at 24.67, the neighbour's zero line.
        const double deflection =
            std::clamp(static_cast<double>(shown[at]) * unitDeflection * spacing,
                       -largestDeflection * spacing, largestDeflection * spacing);
        points[at] = {deflection, gatherArea.top + interval * static_cast<double>(at) * scale};
    }
    return points;
}

void fillRow(GraphicsScreen& graphics, double centre, int row, double deflection) {
    // Leaves out negative deflections as well as those under half a pixel, which is what limits
    // the fill to the positive lobes.
    if (deflection < 0.5) return;
    graphics.drawLine({clampedColumn(centre), row}, {clampedColumn(centre + deflection), row}, 1);
}

// Each stretch between two samples fills the pixel rows it crosses to its interpolated
// deflection; several samples in one row fill it to the largest.
void fillPositiveLobes(GraphicsScreen& graphics, double centre,
                       const std::vector<TracePoint>& points) {
    for (std::size_t at = 0; at + 1 < points.size(); ++at) {
        const TracePoint from = points[at];
        const TracePoint to = points[at + 1];
        const int firstRow = static_cast<int>(std::lround(from.row));
        const int lastRow = static_cast<int>(std::lround(to.row));
        if (firstRow == lastRow) {
            // Dense samples often round to the same row; taking the larger deflection keeps a peak
            // that lies between row centres.
            fillRow(graphics, centre, firstRow, std::max(from.deflection, to.deflection));
            continue;
        }
        for (int row = firstRow; row <= lastRow; ++row) {
            // Rounding can put the first row before the first sample and the last row after the
            // second. From 20.4 to 22.6 the rows are 20 to 23: row 20 gives -0.18, held at 0, row
            // 21 gives 0.27, and row 23 gives 1.18, held at 1, so the fill is never extrapolated.
            const double share = std::clamp((row - from.row) / (to.row - from.row), 0.0, 1.0);
            fillRow(graphics, centre, row,
                    from.deflection + share * (to.deflection - from.deflection));
        }
    }
}

void drawWiggle(GraphicsScreen& graphics, double centre, const std::vector<TracePoint>& points) {
    for (std::size_t at = 0; at + 1 < points.size(); ++at) {
        const PixelPoint from{clampedColumn(centre + points[at].deflection),
                              static_cast<int>(std::lround(points[at].row))};
        const PixelPoint to{clampedColumn(centre + points[at + 1].deflection),
                            static_cast<int>(std::lround(points[at + 1].row))};
        graphics.drawLine(from, to, 1);
    }
    // A single sample has no stretch to draw as a line, so it is shown as one pixel.
    if (points.size() == 1)
        graphics.setPixel(clampedColumn(centre + points[0].deflection),
                          static_cast<int>(std::lround(points[0].row)), 1);
}

void drawPickMark(GraphicsScreen& graphics, const GatherViewState& state, std::size_t trace) {
    const TracePick& pick = state.picks[state.record][trace];
    if (!pick.time) return;
    const int row = timeRow(*pick.time, currentRecord(state).firstSampleTime, state.windowLength);
    // timeRow returns a row off the area for a pick outside the window, so such a pick is left
    // undrawn, not moved to the edge.
    if (row < gatherArea.top || row > gatherArea.bottom) return;
    const double spacing = traceSpacing(currentRecord(state).traces.size());
    const double centre = traceCentre(trace, currentRecord(state).traces.size());
    // The bar reaches 0.4 of the spacing to each side, which leaves a gap to the neighbour's bar:
    // at 24.67 it reaches 9 pixels. In crowded records it keeps at least 2.
    const int half = std::max(2, static_cast<int>(spacing * 0.4));
    // The current trace's pick stands out: a thicker bar, and in cells a star.
    const bool current = trace == state.trace;
    for (int thick = 0; thick < (current ? 3 : 2); ++thick)
        graphics.drawLine({clampedColumn(centre - half), row + thick},
                          {clampedColumn(centre + half), row + thick}, 1);
    // Being current comes before the pick's own state, so a pick from the trend shows its circle
    // only while another trace is current.
    const PointMark mark = current                              ? PointMark::both
                           : pick.state == PickState::fromTrend ? PointMark::circle
                                                                : PointMark::cross;
    graphics.markPoint({static_cast<int>(centre), row}, mark);
}

// A step of 1, 2 or 5 times a power of ten, at least `least`.
double roundStep(double least) {
    // `least` must be above 0 for the logarithm. For 0.03 the power is 0.01; factors 1 and 2 fall
    // short and 5 gives 0.05.
    double step = std::pow(10.0, std::floor(std::log10(least)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (step * factor >= least) return step * factor;
    return step * 10.0;
}

// Ticks at round times, about five over the window, each labelled in milliseconds on the text
// row that holds it, where the row before holds no label.
void drawTimeAxis(Console& console, const GatherViewState& state) {
    GraphicsScreen& graphics = console.graphics();
    graphics.drawLine({gatherArea.left - 1, gatherArea.top},
                      {gatherArea.left - 1, gatherArea.bottom}, 1);
    const double start = currentRecord(state).firstSampleTime;
    const double step = roundStep(state.windowLength / 5.0);
    // The step is in seconds but the labels in milliseconds: a step of 0.0005 s is 0.5 ms and
    // needs one decimal.
    const int decimals = step >= 0.001 ? 0 : step >= 0.0001 ? 1 : 2;
    int lastLabelRow = 0;
    // Starts at the first multiple of the step not before the record's start: from 0.013 with a
    // step of 0.02 the first tick is 0.02.
    for (double tick = std::ceil(start / step) * step; tick <= start + state.windowLength;
         tick += step) {
        const int y = timeRow(tick, start, state.windowLength);
        if (y < gatherArea.top || y > gatherArea.bottom) continue;
        graphics.drawLine({gatherArea.left - 4, y}, {gatherArea.left - 1, y}, 1);
        const int row = y / 8 + 1;
        if (row <= lastLabelRow + 1 || row > 21) continue;
        // Repeated addition can leave a tick meant as zero slightly off it, which could print with
        // a minus sign; anything nearer zero than half a step is taken as 0.
        std::string label = millisecondsText(std::fabs(tick) < step / 2 ? 0.0 : tick, decimals);
        // Labels are right-aligned in columns 1 to 5, since the tick marks take pixels of column
        // 6. A longer one is dropped and lastLabelRow stays, so the next tick may still be
        // labelled.
        if (label.size() > 5) continue;
        label.insert(0, 5 - label.size(), ' ');
        console.setCursor(static_cast<std::int16_t>(row), 1);
        console.printText(label);
        lastLabelRow = row;
    }
}

void drawCaret(Console& console, const GatherViewState& state) {
    if (!onTrace(state)) return;
    const int centre = traceCentre(state.trace, currentRecord(state).traces.size());
    console.setCursor(caretRow, static_cast<std::int16_t>(centre / 8 + 1));
    console.printText("^");
}

}  // namespace

// The half puts the zero line mid-strip: with 24 traces the first is at 48 + 12.33, rounded to 60.
int traceCentre(std::size_t trace, std::size_t traceCount) {
    const double spacing = traceSpacing(traceCount);
    return static_cast<int>(
        std::lround(gatherArea.left + spacing * (static_cast<double>(trace) + 0.5)));
}

// The window's start maps to row 16 and its end to row 167. Clamping to just outside the screen
// before rounding keeps a far-off time within int range, and a result that is not finite becomes
// -1, so callers need only test against the area.
int timeRow(double time, double windowStart, double windowLength) {
    const double row = gatherArea.top + (time - windowStart) / windowLength * (areaHeight - 1);
    if (!std::isfinite(row)) return -1;
    return static_cast<int>(std::lround(std::clamp(row, -1.0, double{graphicsHeight})));
}

void drawGather(Console& console, const GatherViewState& state) {
    GraphicsScreen& graphics = console.graphics();
    const std::size_t traceCount = currentRecord(state).traces.size();
    for (std::size_t trace = 0; trace < traceCount; ++trace) {
        const double centre = traceCentre(trace, traceCount);
        const std::vector<TracePoint> points = tracePoints(state, trace);
        fillPositiveLobes(graphics, centre, points);
        drawWiggle(graphics, centre, points);
        drawPickMark(graphics, state, trace);
    }
    drawTimeAxis(console, state);
    drawCaret(console, state);
}

}  // namespace quentaro
