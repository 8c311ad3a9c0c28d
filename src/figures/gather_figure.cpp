// Each trace is scaled so that three times its RMS over the window shown fills half the space
// between traces, and clipped at the whole space: weak first breaks show, strong later waves
// do not cover their neighbours.
#include "figures/gather_figure.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "figures/figure_frame.h"
#include "figures/figure_page.h"
#include "picking/trace_filters.h"

namespace quentaro {
namespace {

// Draws a shot gather as wiggle traces side by side, time running down, with the picks marked on
// top. frameOf settles the window from the traces, source and picks; each trace is then filtered,
// scaled by its own RMS within that window and drawn around its position, with traceSpacing
// setting how far it may swing. Record and pick times are in seconds, while the frame is in
// milliseconds, hence the factors of 1000.
constexpr unsigned pickColour = 0xC8281E;

// Without a receiver position the channel number serves as the x, which keeps the traces apart.
double traceX(const ShotRecord& record, std::size_t index) {
    const Trace& trace = record.traces[index];
    return trace.receiverGiven ? trace.receiver.x : static_cast<double>(trace.channel);
}

// The distance between neighbouring traces, the room each wiggle swings in.
double traceSpacing(const ShotRecord& record) {
    std::vector<double> xs;
    for (std::size_t index = 0; index < record.traces.size(); ++index)
        xs.push_back(traceX(record, index));
    std::sort(xs.begin(), xs.end());
    double spacing = 0.0;
    // Takes the smallest gap between distinct positions: 0, 5, 5, 15 gives 5. Gaps up to 1e-9
    // count as duplicates and would otherwise shrink every wiggle to nothing.
    for (std::size_t i = 1; i < xs.size(); ++i)
        if (xs[i] - xs[i - 1] > 1e-9 && (spacing == 0.0 || xs[i] - xs[i - 1] < spacing))
            spacing = xs[i] - xs[i - 1];
    // A single position has no gap, and a spacing of zero would leave the frame without width.
    return spacing > 0.0 ? spacing : 1.0;
}

// Up to half again beyond the latest pick, so that the first breaks fill the picture.
double shownUntil(const ShotRecord& record, const GatherPicks& picks) {
    std::size_t longest = 0;
    for (const Trace& trace : record.traces) longest = std::max(longest, trace.samples.size());
    const double end = sampleTime(record, longest);
    double latest = 0.0;
    for (const TracePick& pick : picks)
        if (pick.time) latest = std::max(latest, *pick.time);
    if (latest <= record.firstSampleTime) return end;
    // With a start at 0 and the latest pick at 0.08 s the window ends at 0.08 + 0.04 + 0.01 = 0.13
    // s, or at the record's end if that is sooner.
    return std::min(end, latest + 0.5 * (latest - record.firstSampleTime) + 0.01);
}

FigureFrame frameOf(const ShotRecord& record, const GatherPicks& picks,
                    const GatherFigureOptions& options) {
    FigureFrame frame{62.0, 30.0, figureWidth - 62.0 - 18.0, figureHeight - 30.0 - 40.0};
    const double spacing = traceSpacing(record);
    // Needs at least one trace; writeGatherFigure returns before this on an empty record.
    frame.xMin = frame.xMax = traceX(record, 0);
    for (std::size_t index = 0; index < record.traces.size(); ++index) {
        frame.xMin = std::min(frame.xMin, traceX(record, index));
        frame.xMax = std::max(frame.xMax, traceX(record, index));
    }
    if (record.sourceGiven) {
        frame.xMin = std::min(frame.xMin, record.source.x);
        frame.xMax = std::max(frame.xMax, record.source.x);
    }
    // One spacing of margin on each side holds the outermost traces at full swing.
    frame.xMin -= spacing;
    frame.xMax += spacing;
    // A record that begins before time zero is shown from its first sample.
    double top = std::min(0.0, record.firstSampleTime) * 1000.0;
    double bottom = (options.until > 0.0 ? options.until : shownUntil(record, picks)) * 1000.0;
    roundOut(top, bottom, 6);
    // roundOut needs the smaller value first, so the limits are swapped only after it. pageY then
    // puts yMax, the early time, at the top.
    frame.yMin = bottom;  // time runs down
    frame.yMax = top;
    return frame;
}

std::vector<float> shownSamples(const ShotRecord& record, std::size_t index,
                                const GatherFigureOptions& options) {
    // A constant offset would inflate the RMS and push the whole trace to one side, so the mean
    // goes before any gain is applied.
    std::vector<float> samples = withoutMean(record.traces[index].samples);
    if (options.gainControl > 0.0)
        samples = withGainControl(samples, record.sampleInterval, options.gainControl);
    return samples;
}

double rmsUntil(const std::vector<float>& samples, std::size_t count) {
    count = std::min(count, samples.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        sum += static_cast<double>(samples[i]) * static_cast<double>(samples[i]);
    return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

void drawTrace(cairo_t* cr, const ShotRecord& record, const FigureFrame& frame,
               const std::vector<float>& samples, double base, double spacing, bool dead) {
    const double shownEnd = frame.yMin / 1000.0;
    // Counts the samples inside the window, so that strong waves below the picture do not affect
    // the scale.
    std::size_t count = 0;
    while (count < samples.size() && sampleTime(record, count) <= shownEnd) ++count;
    const double rms = rmsUntil(samples, count);
    // With a spacing of 2 and an RMS of 0.5 the scale is 0.667: a sample of 1.5 swings 1, half the
    // spacing, and anything beyond 3 is held at 2. A silent trace gets scale 0 and becomes a
    // straight line.
    const double scale = rms > 0.0 ? 0.5 * spacing / (3.0 * rms) : 0.0;
    const auto swing = [&](std::size_t i) {
        return std::clamp(static_cast<double>(samples[i]) * scale, -spacing, spacing);
    };
    const auto y = [&](std::size_t i) { return frame.pageY(sampleTime(record, i) * 1000.0); };
    // One sample makes no line, and with none `count - 1` would wrap around.
    if (count < 2) return;
    setColour(cr, dead ? 0xA0A0A0 : 0x000000);
    // The outline starts and ends on the base line and follows positive swings only, so the fill
    // blackens just that side. The second pass draws the full wiggle.
    cairo_move_to(cr, frame.pageX(base), y(0));
    for (std::size_t i = 0; i < count; ++i)
        cairo_line_to(cr, frame.pageX(base + std::max(0.0, swing(i))), y(i));
    cairo_line_to(cr, frame.pageX(base), y(count - 1));
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.4);
    for (std::size_t i = 0; i < count; ++i) {
        if (i == 0)
            cairo_move_to(cr, frame.pageX(base + swing(i)), y(i));
        else
            cairo_line_to(cr, frame.pageX(base + swing(i)), y(i));
    }
    cairo_stroke(cr);
}

void drawPick(cairo_t* cr, const FigureFrame& frame, const TracePick& pick, double base,
              double spacing) {
    if (!pick.time || pick.state == PickState::deleted) return;
    setColour(cr, pickColour);
    const double x = frame.pageX(base);
    const double y = frame.pageY(*pick.time * 1000.0);
    // The bar reaches 0.4 of a spacing to each side, leaving a gap between neighbours, but at
    // least 3 points so that it stays visible on crowded gathers.
    const double half = std::max(3.0, 0.4 * (frame.pageX(base + spacing) - x));
    cairo_set_line_width(cr, 1.6);
    if (pick.state == PickState::fromTrend) {
        // Starts the circle afresh, so that no line joins it to an earlier point.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 2.8, 0.0, 2.0 * std::numbers::pi);
    } else {
        cairo_move_to(cr, x - half, y);
        cairo_line_to(cr, x + half, y);
    }
    cairo_stroke(cr);
}

std::string titleOf(const ShotRecord& record, const GatherPicks& picks) {
    // The same test as in drawPick, so that picks without a mark are not counted.
    const auto count = std::count_if(picks.begin(), picks.end(), [](const TracePick& pick) {
        return pick.time && pick.state != PickState::deleted;
    });
    std::string title = std::filesystem::path(record.file).filename().string();
    if (record.sourceGiven) {
        char text[48];
        std::snprintf(text, sizeof text, ", source at %.1f m", record.source.x);
        title += text;
    }
    return title + ", " + std::to_string(count) + " of " + std::to_string(record.traces.size()) +
           " traces picked";
}

}  // namespace

void writeGatherFigure(const ShotRecord& record, const GatherPicks& picks, const std::string& path,
                       const GatherFigureOptions& options) {
    writeFigure(path, [&](cairo_t* cr) {
        // Leaves a blank white page, which is still written to the file.
        if (record.traces.empty()) return;
        const FigureFrame frame = frameOf(record, picks, options);
        const double spacing = traceSpacing(record);
        cairo_save(cr);
        cairo_rectangle(cr, frame.left, frame.top, frame.width, frame.height);
        cairo_clip(cr);
        for (std::size_t index = 0; index < record.traces.size(); ++index) {
            // There may be fewer picks than traces; a trace without one is drawn as live.
            const bool dead = index < picks.size() && picks[index].state == PickState::dead;
            drawTrace(cr, record, frame, shownSamples(record, index, options),
                      traceX(record, index), spacing, dead);
        }
        // A second pass over the traces, since a wiggle drawn later could cover its neighbour's
        // pick.
        for (std::size_t index = 0; index < record.traces.size() && index < picks.size(); ++index)
            drawPick(cr, frame, picks[index], traceX(record, index), spacing);
        cairo_restore(cr);
        drawAxes(cr, frame, record.traces.front().receiverGiven ? "Position (m)" : "Channel",
                 "Time (ms)");
        cairo_set_font_size(cr, 10.0);
        drawText(cr, frame.left, 16.0, titleOf(record, picks), 0.0);
    });
}

}  // namespace quentaro
