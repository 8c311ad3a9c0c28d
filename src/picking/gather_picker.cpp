// The picker works in sample indices and turns them into times at the end. Its thresholds are
// ratios, so that no gain, descaling or unit of the record changes a pick.
#include "picking/gather_picker.h"

#include <algorithm>
#include <cmath>

#include "picking/gather_trend.h"
#include "picking/onset.h"

namespace quentaro {
namespace {

constexpr double riseRatio =
    6.0;  // energy after over before: a first break     // energy after over before: a first break
constexpr double trustedRatio = 5.0;   // signal over noise (RMS): an onset the trend follows
constexpr double acceptedRatio = 2.0;  // signal over noise of a pick made near the trend
constexpr double deadContrast = 6.0;   // strongest over typical window: below, noise alone

struct Candidate {
    std::optional<std::size_t> index;
    double signalToNoise = 0.0;
};

class GatherPicking {
  public:
    GatherPicking(const ShotRecord& record, const PickerOptions& options)
        : record_(record), options_(options) {
        for (std::vector<float>& samples : preparedTraces(record, options.band))
            energies_.emplace_back(samples);
        window_ = std::max<std::size_t>(
            8, static_cast<std::size_t>(std::lround(options.window / record.sampleInterval)));
        tolerance_ = std::max(4.0 * record.sampleInterval, 0.002);
    }

    GatherPicks run() {
        GatherPicks picks(energies_.size());
        std::vector<GatherPoint> points = initialPoints(picks);
        for (std::size_t index = 0; index < picks.size(); ++index)
            if (picks[index].state != PickState::dead) settle(points, index, picks[index]);
        followSettledNeighbours(picks);
        return picks;
    }

    // A trace that took the trend takes it again from its nearest settled neighbours, which the
    // first pass may have found where only clear ones stood before; a trace left without a
    // trend looks for its onset near theirs.
    void followSettledNeighbours(GatherPicks& picks) const {
        std::vector<GatherPoint> settled(picks.size());
        for (std::size_t index = 0; index < picks.size(); ++index) {
            settled[index].offset = offsetOf(index);
            settled[index].time = picks[index].time;
            settled[index].trusted = picks[index].state == PickState::picked;
        }
        for (std::size_t index = 0; index < picks.size(); ++index) {
            const auto trend = trendTime(settled, index, slowest());
            if (!trend) continue;
            if (picks[index].state == PickState::fromTrend) picks[index].time = trend->time;
            if (picks[index].state == PickState::leftOut) followTrend(index, *trend, picks[index]);
        }
    }

    void followTrend(std::size_t index, const Trend& trend, TracePick& pick) const {
        const Candidate near = onsetNear(index, trend);
        if (near.index && near.signalToNoise >= acceptedRatio &&
            agrees(trend, timeOf(*near.index), 3.0 * tolerance_))
            return picked(pick, near);
        if (trend.time < record_.firstSampleTime || trend.time > timeOf(energies_[index].size()))
            return;
        pick = {PickState::fromTrend, trend.time, 2.0 * tolerance_, "onset lost in noise"};
    }

  private:
    std::vector<GatherPoint> initialPoints(GatherPicks& picks) {
        std::vector<GatherPoint> points(energies_.size());
        candidates_.resize(energies_.size());
        for (std::size_t index = 0; index < energies_.size(); ++index) {
            points[index].offset = offsetOf(index);
            if (energyContrast(energies_[index], window_) < deadContrast) {
                picks[index] = {PickState::dead, std::nullopt, 0.0, "no signal"};
                continue;
            }
            candidates_[index] = ownOnset(index);
            if (candidates_[index].index) points[index].time = timeOf(*candidates_[index].index);
            points[index].trusted = candidates_[index].signalToNoise >= trustedRatio;
        }
        distrustStrays(points);
        return points;
    }

    // A clear onset that its clear neighbours do not follow is checked again like any other.
    void distrustStrays(std::vector<GatherPoint>& points) const {
        std::vector<bool> strays(points.size(), false);
        for (std::size_t index = 0; index < points.size(); ++index) {
            if (!points[index].trusted) continue;
            const auto trend = trendTime(points, index, slowest());
            strays[index] = trend && !agrees(*trend, *points[index].time, 3.0 * tolerance_);
        }
        for (std::size_t index = 0; index < points.size(); ++index)
            if (strays[index]) points[index].trusted = false;
    }

    void settle(const std::vector<GatherPoint>& points, std::size_t index, TracePick& pick) const {
        const Candidate& own = candidates_[index];
        const auto trend = trendTime(points, index, slowest());
        if (own.index && points[index].trusted &&
            (!trend || agrees(*trend, timeOf(*own.index), 3.0 * tolerance_)))
            return picked(pick, own);
        if (!trend) {
            if (own.index && own.signalToNoise >= acceptedRatio) return picked(pick, own);
            pick = {PickState::leftOut, std::nullopt, 0.0, "no clear onset nor trend"};
            return;
        }
        if (own.index && agrees(*trend, timeOf(*own.index), tolerance_) &&
            own.signalToNoise >= acceptedRatio)
            return picked(pick, own);
        const Candidate near = onsetNear(index, *trend);
        if (near.index && near.signalToNoise >= acceptedRatio) return picked(pick, near);
        if (trend->time < record_.firstSampleTime ||
            trend->time > timeOf(energies_[index].size())) {
            pick = {PickState::leftOut, std::nullopt, 0.0, "trend outside the trace"};
            return;
        }
        pick = {PickState::fromTrend, trend->time, 2.0 * tolerance_, "onset lost in noise"};
    }

    void picked(TracePick& pick, const Candidate& candidate) const {
        const double spread = record_.sampleInterval * (1.0 + 10.0 / candidate.signalToNoise);
        pick = {PickState::picked, timeOf(*candidate.index), std::min(spread, 2.0 * tolerance_),
                ""};
    }

    Candidate ownOnset(std::size_t index) const {
        const TraceEnergy& energy = energies_[index];
        const auto rise = firstEnergyRise(energy, energy.firstLive(), window_, riseRatio);
        if (!rise) return {};
        const std::size_t from = std::max(energy.firstLive(), *rise - std::min(*rise, 2 * window_));
        return candidateAt(energy, akaikeOnset(energy, from, *rise + 2 * window_));
    }

    // Whether a time agrees with the trend within `reach`: about it between clear picks; at
    // or before it, and not before the earliest, beyond them.
    bool agrees(const Trend& trend, double time, double reach) const {
        if (!trend.latest) return std::fabs(trend.time - time) <= reach;
        return time <= trend.time + reach && time >= trend.earliest - tolerance_;
    }

    // Akaike's split of the stretch where the trend allows the onset, within the tolerance's
    // reach of it.
    Candidate onsetNear(std::size_t index, const Trend& trend) const {
        const TraceEnergy& energy = energies_[index];
        const double reach = 3.0 * tolerance_;
        const double earliest =
            trend.latest ? std::max(trend.earliest - tolerance_, trend.time - 10.0 * reach)
                         : trend.time - reach;
        const double first = std::max(0.0, indexOf(earliest));
        const double last = indexOf(trend.time + reach);
        if (last < first || last + 4.0 >= static_cast<double>(energy.size())) return {};
        const auto from =
            std::max(energy.firstLive(), static_cast<std::size_t>(first) -
                                             std::min(static_cast<std::size_t>(first), window_));
        const auto to = static_cast<std::size_t>(last) + window_;
        if (to <= from + 4) return {};
        return candidateAt(energy, akaikeOnset(energy, from, to));
    }

    Candidate candidateAt(const TraceEnergy& energy, std::size_t onset) const {
        return {onset, onsetSignalToNoise(energy, onset, window_)};
    }

    double offsetOf(std::size_t index) const {
        const Trace& trace = record_.traces[index];
        if (record_.sourceGiven && trace.receiverGiven) return trace.receiver.x - record_.source.x;
        return static_cast<double>(index) + 1.0;  // in trace order, the source before the first
    }

    double slowest() const { return record_.sourceGiven ? options_.slowestVelocity : 1e-3; }
    double timeOf(std::size_t index) const { return sampleTime(record_, index); }
    double indexOf(double time) const {
        return std::round((time - record_.firstSampleTime) / record_.sampleInterval);
    }

    const ShotRecord& record_;
    const PickerOptions& options_;
    std::vector<TraceEnergy> energies_;
    std::vector<Candidate> candidates_;
    std::size_t window_ = 8;
    double tolerance_ = 0.002;
};

}  // namespace

std::vector<std::vector<float>> preparedTraces(const ShotRecord& record, const BandPass& band) {
    std::vector<std::vector<float>> prepared;
    prepared.reserve(record.traces.size());
    for (const Trace& trace : record.traces) {
        // Leading zeros pad a trace that started late; they stay zeros, not the mean's negative
        // or a filter's ringing, so that the picker sees where the trace begins.
        const auto live = std::find_if(trace.samples.begin(), trace.samples.end(),
                                       [](float sample) { return sample != 0.0f; });
        std::vector<float> samples = withoutMean(std::vector<float>(live, trace.samples.end()));
        if (band.low > 0.0 || band.high > 0.0)
            samples = bandPassed(samples, record.sampleInterval, band);
        samples.insert(samples.begin(), static_cast<std::size_t>(live - trace.samples.begin()),
                       0.0f);
        prepared.push_back(std::move(samples));
    }
    return prepared;
}

GatherPicks pickGather(const ShotRecord& record, const PickerOptions& options) {
    if (record.traces.empty() || !(record.sampleInterval > 0.0)) return {};
    return GatherPicking(record, options).run();
}

}  // namespace quentaro
