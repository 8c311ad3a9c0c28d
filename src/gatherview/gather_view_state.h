// What the gather view holds while a user checks and corrects picks: the records and their
// picks as corrected and as they came, where the user stands (record, trace), how the traces are
// shown (gain, AGC, time window), and whether anything changed since the last save. The
// corrections are pure functions of this state, so tests can make them without a screen.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "picking/trace_pick.h"
#include "records/shot_record.h"

namespace quentaro {

// The AGC's window, in seconds: about two periods of a refraction first break.
constexpr double agcWindowSeconds = 0.02;
// Gain steps are 3 dB apart; the range keeps the deflection of any trace finite.
constexpr int gainStepLimit = 20;
// The shortest time window, in samples; the longest is the whole record.
constexpr std::size_t shortestWindowSamples = 16;

struct GatherViewState {
    GatherViewState(const std::vector<ShotRecord>& shownRecords, std::vector<GatherPicks> picks);

    const std::vector<ShotRecord>& records;
    std::vector<GatherPicks> picks;   // as corrected, one per record
    std::vector<GatherPicks> loaded;  // as they came, for restoring
    // A deleted pick as it was before, so that restoring gives back the user's own correction.
    std::map<std::pair<std::size_t, std::size_t>, TracePick> beforeDelete;
    std::size_t record = 0;
    std::size_t trace = 0;
    int gainStep = 0;
    bool agc = false;
    // The current record's traces through the AGC while it is on, made once per record.
    std::vector<std::vector<float>> balanced;
    double windowLength = 0.0;  // seconds shown from each record's first sample
    bool changed = false;       // since the last save
};

const ShotRecord& currentRecord(const GatherViewState& state);
// Whether the current record has a trace to stand on; the pick's corrections need one.
bool onTrace(const GatherViewState& state);
TracePick& currentPick(GatherViewState& state);
const TracePick& currentPick(const GatherViewState& state);

// Steps through traces and records; a record of another trace count keeps the trace in range,
// and the AGC's traces follow the record.
void moveTrace(GatherViewState& state, int step);
void moveRecord(GatherViewState& state, int step);

// Moves the current pick by `samples` sample intervals, within the record. A trace without a
// time gets one first: its neighbours' mean, or the middle of the window.
void movePick(GatherViewState& state, int samples);
// Sets the current pick to `time` (seconds after the shot), picked by hand.
void setPickTime(GatherViewState& state, double time);
void deletePick(GatherViewState& state);
// A deleted pick comes back as it was deleted; any other as it came.
void restorePick(GatherViewState& state);

void changeGain(GatherViewState& state, int steps);
// AGC on or off; on, the current record's traces balanced.
void switchAgc(GatherViewState& state);
// Multiplies the window length, kept between shortestWindowSamples and the longest record.
void scaleWindow(GatherViewState& state, double factor);

// The time the current pick starts from when it has none, and where a snap searches.
double pickStartTime(const GatherViewState& state);

// The most samples of any trace of the record.
std::size_t longestTraceSamples(const ShotRecord& record);

// The length of the longest record, in seconds.
double longestRecordLength(const std::vector<ShotRecord>& records);

// How many picks hold a time, over all records.
std::size_t timedPickCount(const std::vector<GatherPicks>& picks);

}  // namespace quentaro
