// The corrections of the gather view, each keeping the state whole: the trace and record in
// range, every time within its record, and `changed` set by whatever alters a pick.
#include "gatherview/gather_view_state.h"

#include <algorithm>
#include <cmath>

#include "picking/trace_filters.h"

namespace quentaro {
namespace {

// The time spanned by the record's longest trace, counting one interval for each sample: 1000
// samples at 0.00025 s give 0.25 s, one interval more than the last sample's offset from the
// first.
double recordLength(const ShotRecord& record) {
    return record.sampleInterval * static_cast<double>(longestTraceSamples(record));
}

// Every record has its list of picks, one per trace; a trace the list lacks has no pick.
std::vector<GatherPicks> fittedPicks(const std::vector<ShotRecord>& records,
                                     std::vector<GatherPicks> picks) {
    // Lists beyond the last record are dropped as well, so that one index serves both vectors;
    // currentPick relies on this and checks nothing.
    picks.resize(records.size());
    for (std::size_t at = 0; at < records.size(); ++at)
        picks[at].resize(records[at].traces.size(),
                         TracePick{PickState::leftOut, std::nullopt, 0.0, "no pick"});
    return picks;
}

// Half as long again as the latest pick after its record's start, so that the first breaks
// fill the screen; without picks the first quarter second, where refraction's first breaks lie.
double defaultWindowLength(const std::vector<ShotRecord>& records,
                           const std::vector<GatherPicks>& picks) {
    // Starting from zero passes over picks at or before their record's first sample. A latest pick
    // 0.1 s after the start gives a window of 0.15 s.
    double latest = 0.0;
    for (std::size_t at = 0; at < records.size(); ++at)
        for (const TracePick& pick : picks[at])
            if (pick.time) latest = std::max(latest, *pick.time - records[at].firstSampleTime);
    return latest > 0.0 ? 1.5 * latest : 0.25;
}

// One window length serves all records, so its lower limit comes from the coarsest sampling. The
// upper limit is raised to at least the lower one, since std::clamp needs them in order: a lone
// record of 10 samples at 0.001 s is 0.010 s long, but its window is 0.016 s.
double clampedWindow(const std::vector<ShotRecord>& records, double length) {
    double shortest = 0.0;
    for (const ShotRecord& record : records)
        shortest =
            std::max(shortest, record.sampleInterval * static_cast<double>(shortestWindowSamples));
    const double longest = std::max(longestRecordLength(records), shortest);
    const double clamped = std::clamp(length, shortest, longest);
    // Records without samples or sampling still get a window to draw their axes in.
    return clamped > 0.0 && std::isfinite(clamped) ? clamped : 1.0;
}

// The sum is signed, so a step back from index 0 gives -1 and is held at 0 instead of wrapping
// round. A step of 0 only pulls an index into range: 7 of 5 becomes 4.
std::size_t stepped(std::size_t at, int step, std::size_t count) {
    if (count == 0) return 0;
    const auto moved = static_cast<long long>(at) + step;
    return static_cast<std::size_t>(
        std::clamp<long long>(moved, 0, static_cast<long long>(count) - 1));
}

// The mean time of the nearest picked trace on either side, if any.
std::optional<double> neighbourTime(const GatherPicks& picks, std::size_t trace) {
    std::optional<double> before;
    std::optional<double> after;
    // The test comes before the decrement, so the search begins at the trace before this one, ends
    // after index 0 and does not run at all for the first trace.
    for (std::size_t at = trace; at-- > 0;)
        if (picks[at].time) {
            before = picks[at].time;
            break;
        }
    for (std::size_t at = trace + 1; at < picks.size(); ++at)
        if (picks[at].time) {
            after = picks[at].time;
            break;
        }
    // Distance carries no weight: 0.020 s next door and 0.030 s five traces away give 0.025 s.
    // With picks on one side only, that side's time is taken as it is.
    if (before && after) return (*before + *after) / 2.0;
    return before ? before : after;
}

// Entry i of `balanced` belongs to trace i of the current record. The old traces go first, so a
// record without usable sampling leaves the list empty rather than holding another record's.
void balanceRecord(GatherViewState& state) {
    const ShotRecord& record = currentRecord(state);
    state.balanced.clear();
    // Without a sampling there is no window to balance over; such traces are not drawn.
    if (!(record.sampleInterval > 0.0) || !std::isfinite(record.sampleInterval)) return;
    for (const Trace& trace : record.traces)
        state.balanced.push_back(
            withGainControl(trace.samples, record.sampleInterval, agcWindowSeconds));
}

}  // namespace

std::size_t longestTraceSamples(const ShotRecord& record) {
    std::size_t longest = 0;
    for (const Trace& trace : record.traces) longest = std::max(longest, trace.samples.size());
    return longest;
}

double longestRecordLength(const std::vector<ShotRecord>& records) {
    double longest = 0.0;
    for (const ShotRecord& record : records) longest = std::max(longest, recordLength(record));
    return longest;
}

std::size_t timedPickCount(const std::vector<GatherPicks>& picks) {
    std::size_t count = 0;
    for (const GatherPicks& gather : picks)
        count += static_cast<std::size_t>(
            std::count_if(gather.begin(), gather.end(),
                          [](const TracePick& pick) { return pick.time.has_value(); }));
    return count;
}

// `records` is a reference, so the caller's vector must outlive the state. `loaded` copies the
// picks after they were fitted, which lets restorePick index it just like `picks`.
GatherViewState::GatherViewState(const std::vector<ShotRecord>& shownRecords,
                                 std::vector<GatherPicks> givenPicks)
    : records(shownRecords),
      picks(fittedPicks(shownRecords, std::move(givenPicks))),
      loaded(picks) {
    windowLength = clampedWindow(records, defaultWindowLength(records, picks));
}

const ShotRecord& currentRecord(const GatherViewState& state) {
    return state.records[state.record];
}

// Needs a trace to stand on, so the corrections ask onTrace first. The result is a reference into
// the state: writing to it alters the pick itself.
TracePick& currentPick(GatherViewState& state) {
    return state.picks[state.record][state.trace];
}

const TracePick& currentPick(const GatherViewState& state) {
    return state.picks[state.record][state.trace];
}

void moveTrace(GatherViewState& state, int step) {
    state.trace = stepped(state.trace, step, currentRecord(state).traces.size());
}

// The record changes first, because the trace's range and the balanced traces are both taken from
// the new one. Going from trace index 40 to a record of 24 traces lands on index 23.
void moveRecord(GatherViewState& state, int step) {
    state.record = stepped(state.record, step, state.records.size());
    state.trace = stepped(state.trace, 0, currentRecord(state).traces.size());
    if (state.agc) balanceRecord(state);
}

void switchAgc(GatherViewState& state) {
    state.agc = !state.agc;
    if (state.agc)
        balanceRecord(state);
    else
        state.balanced.clear();
}

double pickStartTime(const GatherViewState& state) {
    const TracePick& pick = currentPick(state);
    if (pick.time) return *pick.time;
    if (const auto near = neighbourTime(state.picks[state.record], state.trace)) return *near;
    return currentRecord(state).firstSampleTime + state.windowLength / 2.0;
}

bool onTrace(const GatherViewState& state) {
    return state.trace < currentRecord(state).traces.size();
}

// The time is held between the record's first sample and this trace's own last one, which may come
// before the end of longer traces.
void setPickTime(GatherViewState& state, double time) {
    if (!onTrace(state)) return;
    const ShotRecord& record = currentRecord(state);
    const std::size_t samples = record.traces[state.trace].samples.size();
    // The size is unsigned, so an empty trace must not reach the subtraction; it uses sample 0.
    const double last = sampleTime(record, samples > 0 ? samples - 1 : 0);
    TracePick& pick = currentPick(state);
    pick.time = std::clamp(time, record.firstSampleTime, last);
    pick.state = PickState::picked;
    pick.reason.clear();
    // A pick set by eye is good to about a sample, unless it was known to be better already.
    if (pick.uncertainty <= 0.0) pick.uncertainty = record.sampleInterval;
    state.changed = true;
}

// The first move on a trace without a time only places the pick at its start time; later ones
// step. At 0.00025 s a sample, 10 samples take a pick from 0.0200 s to 0.0225 s.
void movePick(GatherViewState& state, int samples) {
    if (!onTrace(state) || currentRecord(state).traces[state.trace].samples.empty()) return;
    const bool hadTime = currentPick(state).time.has_value();
    const double from = pickStartTime(state);
    const double step = currentRecord(state).sampleInterval * static_cast<double>(samples);
    setPickTime(state, hadTime ? from + step : from);
}

void deletePick(GatherViewState& state) {
    if (!onTrace(state)) return;
    TracePick& pick = currentPick(state);
    // A second delete stops here, so the pick kept by the first is not overwritten by an empty
    // one.
    if (!pick.time) return;
    state.beforeDelete[{state.record, state.trace}] = pick;
    pick = TracePick{PickState::deleted, std::nullopt, 0.0, "deleted in the view"};
    state.changed = true;
}

// Loaded at 0.020 s, moved to 0.021 s and deleted, a pick first comes back at 0.021 s; restoring
// again gives 0.020 s.
void restorePick(GatherViewState& state) {
    if (!onTrace(state)) return;
    TracePick& pick = currentPick(state);
    const auto kept = state.beforeDelete.find({state.record, state.trace});
    TracePick restored = state.loaded[state.record][state.trace];
    // The kept pick counts only while the trace is still deleted. Once a new time has been set,
    // the kept one is out of date and the loaded pick is used; the entry is erased either way.
    if (pick.state == PickState::deleted && kept != state.beforeDelete.end())
        restored = kept->second;
    if (kept != state.beforeDelete.end()) state.beforeDelete.erase(kept);
    // Compared before the pick is overwritten, so that restoring an unaltered pick does not mark
    // the state as changed.
    const bool same = restored.state == pick.state && restored.time == pick.time &&
                      restored.uncertainty == pick.uncertainty;
    pick = restored;
    if (!same) state.changed = true;
}

void changeGain(GatherViewState& state, int steps) {
    state.gainStep = std::clamp(state.gainStep + steps, -gainStepLimit, gainStepLimit);
}

void scaleWindow(GatherViewState& state, double factor) {
    state.windowLength = clampedWindow(state.records, state.windowLength * factor);
}

}  // namespace quentaro
