// What each keyword means is the standard's; what instruments write beside it is kept apart:
// keywords the standard does not know are listed once, and traces that disagree with the
// record (another sample interval, another source) are named.
#include "records/seg2_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace quentaro {
namespace {

// Turns the parsed strings and samples of a SEG-2 file into one shot record. shotRecordOfSeg2
// hands the file to a RecordAssembly, whose take() first fixes the record's sample interval and
// first sample time, then measures the traces against both in file order. The free helpers turn a
// string into a number, a station or a position and return nothing where it cannot be used; a
// SAMPLE_INTERVAL that cannot be used raises RecordFault instead. Traces that do not fit are left
// out and named among the oddities. Samples are moved out of the file rather than copied, so an
// assembly serves one record.
constexpr std::array standardKeywords{"ACQUISITION_DATE",
                                      "ACQUISITION_TIME",
                                      "ALIAS_FILTER",
                                      "AMPLITUDE_RECOVERY",
                                      "BAND_REJECT_FILTER",
                                      "CDP_NUMBER",
                                      "CDP_TRACE",
                                      "CHANNEL_NUMBER",
                                      "CLIENT",
                                      "COMPANY",
                                      "DATUM",
                                      "DELAY",
                                      "DESCALING_FACTOR",
                                      "DIGITAL_BAND_REJECT_FILTER",
                                      "DIGITAL_HIGH_CUT_FILTER",
                                      "DIGITAL_LOW_CUT_FILTER",
                                      "END_OF_GROUP",
                                      "FIXED_GAIN",
                                      "GENERAL_CONSTANT",
                                      "HIGH_CUT_FILTER",
                                      "INSTRUMENT",
                                      "JOB_ID",
                                      "LINE_ID",
                                      "LOW_CUT_FILTER",
                                      "NOTCH_FREQUENCY",
                                      "NOTE",
                                      "OBSERVER",
                                      "POLARITY",
                                      "PROCESSING_DATE",
                                      "PROCESSING_TIME",
                                      "RAW_RECORD",
                                      "RECEIVER",
                                      "RECEIVER_GEOMETRY",
                                      "RECEIVER_LOCATION",
                                      "RECEIVER_SPECS",
                                      "RECEIVER_STATION_NUMBER",
                                      "SAMPLE_INTERVAL",
                                      "SHOT_SEQUENCE_NUMBER",
                                      "SKEW",
                                      "SOURCE",
                                      "SOURCE_GEOMETRY",
                                      "SOURCE_LOCATION",
                                      "SOURCE_STATION_NUMBER",
                                      "STACK",
                                      "STATIC_CORRECTIONS",
                                      "TRACE_SORT",
                                      "TRACE_TYPE",
                                      "UNITS"};

// Positions are multiplied by `metres`, so 10 FEET become 3.048 m.
struct Unit {
    const char* name;
    double metres;
};
constexpr std::array units{Unit{"METERS", 1.0}, Unit{"METRES", 1.0}, Unit{"FEET", 0.3048},
                           Unit{"CENTIMETERS", 0.01}, Unit{"INCHES", 0.0254}};

// Counts from one for the user: index 0 is "trace 1".
std::string traceName(std::size_t index) {
    return "trace " + std::to_string(index + 1);
}

// Nine significant digits keep a short interval readable: 0.00025 prints as "0.00025", where
// std::to_string would give "0.000250". The longest such text fits the buffer, so the length is
// never that of a cut text.
std::string text(double value) {
    std::array<char, 32> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.9g", value);
    return std::string(buffer.data(), static_cast<std::size_t>(std::max(length, 0)));
}

// Falls back to metres with an oddity, whether UNITS is missing or unknown, so the user learns
// that positions may be off by a factor.
double metresPerUnit(const Seg2StringList& strings, std::vector<std::string>& oddities) {
    const Seg2String* entry = findSeg2String(strings, "UNITS");
    if (entry == nullptr) {
        oddities.push_back("no UNITS: positions read as metres");
        return 1.0;
    }
    // The whole value must match, capitals included: "FEET" is found, "feet" or "FEET US" goes to
    // the oddity below.
    for (const Unit& unit : units)
        if (entry->value == unit.name) return unit.metres;
    oddities.push_back("UNITS " + entry->value + ": positions read as metres");
    return 1.0;
}

// A missing keyword and a value that does not begin with a number look the same to the caller. Of
// "0.5 0.7" the 0.5 is taken.
std::optional<double> firstNumber(const Seg2StringList& strings, std::string_view keyword) {
    const Seg2String* entry = findSeg2String(strings, keyword);
    if (entry == nullptr) return std::nullopt;
    const std::vector<double> numbers = seg2Numbers(entry->value);
    if (numbers.empty()) return std::nullopt;
    return numbers.front();
}

std::optional<int> stationOf(const Seg2StringList& strings, std::string_view keyword) {
    const std::optional<double> number = firstNumber(strings, keyword);
    // The bound of 1e9 lies inside the range of a 32-bit int and must be tested before the cast,
    // which is undefined for a double that does not fit. A fraction such as 12.5 is refused rather
    // than cut to 12.
    if (!number || std::fabs(*number) > 1e9 || *number != std::trunc(*number)) return std::nullopt;
    return static_cast<int>(*number);
}

// "x", or "x y z" with z above the DATUM; positions beyond any survey are not positions.
std::optional<LinePosition> locationOf(const Seg2StringList& strings, std::string_view keyword,
                                       double metres, double datum) {
    const Seg2String* entry = findSeg2String(strings, keyword);
    if (entry == nullptr) return std::nullopt;
    const std::vector<double> numbers = seg2Numbers(entry->value);
    // One number out of range discards the whole position, and the limit applies before the
    // conversion to metres.
    if (numbers.empty() ||
        std::any_of(numbers.begin(), numbers.end(), [](double v) { return std::fabs(v) > 1e12; }))
        return std::nullopt;
    LinePosition position;
    position.x = numbers[0] * metres;
    if (numbers.size() >= 2) position.y = numbers[1] * metres;
    // The datum is in the file's own unit, so it is added before the conversion: z 5 with DATUM
    // 100 in FEET gives 105 * 0.3048 = 32.004 m.
    if (numbers.size() >= 3) position.elevation = (numbers[2] + datum) * metres;
    return position;
}

// Accepts intervals above 0 and up to 1 second. A failure here ends the reading of the whole file,
// unlike an interval that is valid but differs from the record's, which costs only its own trace.
double intervalOf(const Seg2Trace& trace, std::size_t index) {
    const std::optional<double> interval = firstNumber(trace.strings, "SAMPLE_INTERVAL");
    if (!interval || !(*interval > 0.0) || *interval > 1.0) {
        // Looked up again because firstNumber does not tell a missing string from an unreadable
        // one: the fault points at the string where there is one, otherwise at the trace's
        // descriptor block.
        const Seg2String* entry = findSeg2String(trace.strings, "SAMPLE_INTERVAL");
        throw RecordFault(
            entry != nullptr ? entry->offset : trace.offset,
            traceName(index) + (entry != nullptr ? " gives SAMPLE_INTERVAL \"" + entry->value +
                                                       "\", not a time in seconds up to 1"
                                                 : " gives no SAMPLE_INTERVAL"));
    }
    return *interval;
}

// Collects one record from a file that it refers to but does not own; the file must outlive it and
// loses its samples to it.
class RecordAssembly {
  public:
    RecordAssembly(Seg2File& file, const std::string& path, std::optional<double> firstSample)
        : file_(file), firstSample_(firstSample) {
        record_.file = path;
        record_.format = std::string("SEG-2, ") +
                         (file.order == ByteOrder::little ? "little-endian" : "big-endian");
        // Must come before metresPerUnit, which appends to the same list: assigning afterwards
        // would wipe out its oddity about UNITS.
        record_.oddities = file.oddities;
        metres_ = metresPerUnit(file.strings, record_.oddities);
    }

    // Call once, and with at least one trace in the file, since the interval and the delay start
    // from traces.front(). The order matters: addTrace compares with the interval and first sample
    // time set here.
    ShotRecord take() {
        noteFileStrings();
        record_.sampleInterval = intervalOf(file_.traces.front(), 0);
        // A time given by the caller replaces the DELAYs altogether. Otherwise the earliest one
        // counts, so that the other traces can only be late and padding at the front is enough to
        // align them.
        record_.firstSampleTime = firstSample_ ? *firstSample_ : earliestDelay();
        // A DELAY of 0.1 leads to the hint "--first-sample -0.1".
        if (!firstSample_ && record_.firstSampleTime > 0.0)
            record_.oddities.push_back(
                "DELAY puts the first sample " + text(record_.firstSampleTime) +
                " s after the shot; for an instrument that writes its pre-trigger so, give "
                "--first-sample -" +
                text(record_.firstSampleTime));
        for (std::size_t index = 0; index < file_.traces.size(); ++index) addTrace(index);
        // Has to follow the loop, because addTrace is what collects the traces' keywords.
        noteUnknownKeywords();
        // A member is not moved from on return by itself; without std::move the record and all its
        // samples would be copied.
        return std::move(record_);
    }

  private:
    void noteFileStrings() {
        const Seg2String* date = findSeg2String(file_.strings, "ACQUISITION_DATE");
        const Seg2String* time = findSeg2String(file_.strings, "ACQUISITION_TIME");
        // Either half may be missing; the space is added only between two present ones.
        if (date != nullptr || time != nullptr)
            record_.notes.push_back("acquired " + std::string(date ? date->value : "") +
                                    (date && time ? " " : "") + (time ? time->value : ""));
        if (const Seg2String* instrument = findSeg2String(file_.strings, "INSTRUMENT"))
            record_.notes.push_back("instrument " + instrument->value);
        if (const Seg2String* note = findSeg2String(file_.strings, "NOTE"))
            for (std::string& line : seg2NoteLines(note->value, file_.terminators))
                record_.notes.push_back("note: " + line);
        record_.oddities.insert(record_.oddities.end(), file_.strings.oddities.begin(),
                                file_.strings.oddities.end());
        remember(file_.strings);
    }

    // A missing or unreadable DELAY counts as 0, a start at the shot.
    double delayOf(const Seg2Trace& trace) const {
        return firstNumber(trace.strings, "DELAY").value_or(0.0);
    }

    double earliestDelay() const {
        // Starts from a real delay, not from 0, which would win over delays that are all positive:
        // 0.02 and 0.01 give 0.01.
        double earliest = delayOf(file_.traces.front());
        for (const Seg2Trace& trace : file_.traces) earliest = std::min(earliest, delayOf(trace));
        return earliest;
    }

    void addTrace(std::size_t index) {
        Seg2Trace& raw = file_.traces[index];
        // Keywords and oddities are taken before the checks below, so a trace that is left out
        // still reports them.
        remember(raw.strings);
        for (const std::string& oddity : raw.strings.oddities)
            record_.oddities.push_back(traceName(index) + ": " + oddity);
        const double interval = intervalOf(raw, index);
        // The tolerance is relative, to absorb rounding in the text: at 0.00025 s, a difference up
        // to 2.5e-13 s passes. Anything more would make the samples drift from the shared time
        // axis.
        if (std::fabs(interval - record_.sampleInterval) > 1e-9 * record_.sampleInterval) {
            record_.oddities.push_back(traceName(index) + " has a sample interval of " +
                                       text(interval) + " s, the record " +
                                       text(record_.sampleInterval) + " s: left out");
            return;
        }
        if (!alignToRecord(raw, index)) return;
        Trace trace;
        // The fallback counts the file's traces, not those kept, so the third trace stays channel
        // 3 even when the second was left out.
        trace.channel =
            stationOf(raw.strings, "CHANNEL_NUMBER").value_or(static_cast<int>(index) + 1);
        trace.receiverStation = stationOf(raw.strings, "RECEIVER_STATION_NUMBER");
        const double datum = firstNumber(raw.strings, "DATUM").value_or(0.0);
        if (auto place = locationOf(raw.strings, "RECEIVER_LOCATION", metres_, datum)) {
            trace.receiver = *place;
            trace.receiverGiven = true;
        }
        takeSource(raw, index, datum);
        if (index == 0)
            if (const Seg2String* stack = findSeg2String(raw.strings, "STACK"))
                record_.notes.push_back("stack " + stack->value);
        // Comes after alignToRecord, which may still pad these samples; raw is left without them.
        trace.samples = std::move(raw.samples);
        record_.traces.push_back(std::move(trace));
    }

    // A trace whose DELAY is later than the record's first sample starts with as many zero
    // samples as it started late, so that every trace shares one time axis.
    bool alignToRecord(Seg2Trace& raw, std::size_t index) {
        if (firstSample_) return true;
        // Lateness in samples: DELAY 0.010 against a first sample at 0.005 with an interval of
        // 0.001 is 5. It is not negative, as the record starts at the earliest DELAY.
        const double late = (delayOf(raw) - record_.firstSampleTime) / record_.sampleInterval;
        // Less than half a sample would round to no shift at all.
        if (late < 0.5) return true;
        // No later than its own length: the padding may at most double what the file holds.
        if (late > static_cast<double>(raw.samples.size())) {
            record_.oddities.push_back(traceName(index) + " starts " + text(delayOf(raw)) +
                                       " s after the shot, later than its own length: left out");
            return false;
        }
        // Rounds to the nearest sample; the check above has already kept the value small enough to
        // convert. Shifting 1000 samples by 5 leaves 1005, so traces of a record may differ in
        // length.
        const auto shift = static_cast<std::size_t>(std::lround(late));
        raw.samples.insert(raw.samples.begin(), shift, 0.0f);
        record_.oddities.push_back(traceName(index) + " starts " + std::to_string(shift) +
                                   " samples late (DELAY " + text(delayOf(raw)) +
                                   " s); shifted onto the record's time axis");
        return true;
    }

    void takeSource(const Seg2Trace& raw, std::size_t index, double datum) {
        const auto place = locationOf(raw.strings, "SOURCE_LOCATION", metres_, datum);
        const auto station = stationOf(raw.strings, "SOURCE_STATION_NUMBER");
        // The first position found is the record's source; later ones are only compared, along x
        // and to within a micrometre, and do not replace it.
        if (!record_.sourceGiven && place) {
            record_.source = *place;
            record_.sourceGiven = true;
        } else if (place && std::fabs(place->x - record_.source.x) > 1e-6) {
            record_.oddities.push_back(traceName(index) + " gives its source at " + text(place->x) +
                                       " m, the first trace at " + text(record_.source.x) +
                                       " m: the first is kept");
        }
        // Independent of the position: the station comes from the first trace that has one,
        // perhaps a different trace.
        if (!record_.sourceStation) record_.sourceStation = station;
    }

    void remember(const Seg2StringList& strings) {
        for (const Seg2String& entry : strings.strings)
            if (std::find_if(standardKeywords.begin(), standardKeywords.end(), [&](const char* k) {
                    // Compares the text, not the pointers, and minds case, so "Delay" counts as
                    // unknown.
                    return entry.keyword == k;
                }) == standardKeywords.end())
                unknown_.insert(entry.keyword);
    }

    void noteUnknownKeywords() {
        if (unknown_.empty()) return;
        std::string list;
        for (const std::string& keyword : unknown_) list += (list.empty() ? "" : ", ") + keyword;
        record_.oddities.push_back("keywords outside the standard, not read: " + list);
    }

    // Refers to the parameter of shotRecordOfSeg2, which lives until take() has returned.
    Seg2File& file_;
    std::optional<double> firstSample_;
    ShotRecord record_;
    double metres_ = 1.0;
    // A set, so that a keyword repeated in every trace is listed once, in sorted order.
    std::set<std::string> unknown_;
};

}  // namespace

// The file comes by value because the assembly empties its traces; a caller who wants no copy of
// the samples moves it in.
ShotRecord shotRecordOfSeg2(Seg2File file, const std::string& path,
                            std::optional<double> firstSampleTime) {
    return RecordAssembly(file, path, firstSampleTime).take();
}

}  // namespace quentaro
