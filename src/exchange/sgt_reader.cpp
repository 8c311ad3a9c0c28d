// The .sgt reader: a count of sensors, their positions under an optional "#x y z" header, a
// count of measurements, a "#s g t" header in any order and the measurements. "#" starts a
// comment anywhere; a header is a comment in column 1 that names columns. A fault in the layout
// stops the reading at its line; a single bad pick is left out and reported.
#include "exchange/sgt_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "exchange/exchange_numbers.h"
#include "exchange/line_positions.h"
#include "exchange/sgt_columns.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// Turns the text of an .sgt file into sensors and picks in one pass from front to back. readSgt
// runs an SgtParser, which reads the sensor block and then the measurement block; the order is
// fixed, because picks are checked against the sensors already stored. nextLine cuts lines off
// rest_ and counts them, and nextValueLine passes over those without values. A layout fault throws
// through fail and ends up as the error of the reading, while leaveOut only adds a warning and the
// reading goes on.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The number counts from 1. The text excludes the line end and is a view into the input, so lines,
// words and column names are valid only as long as that input is.
struct Line {
    int number = 0;
    std::string_view text;
};

struct ReadFailure {
    InputProblem problem;
};

[[noreturn]] void fail(int line, std::string message) {
    throw ReadFailure{{line, std::move(message)}};
}

// Without a "#" the find gives npos and the whole line is taken. "12.5 0 # old peg" gives two
// values, a header or an empty line none.
std::vector<std::string_view> valuesOf(const Line& line) {
    return wordsOf(line.text.substr(0, line.text.find('#')));
}

// The place of each name in the columns, checked to stand there once.
template <std::size_t size>
std::array<std::size_t, size> placesOf(const std::vector<Column>& columns,
                                       const std::array<std::string_view, size>& required,
                                       std::string_view kind, int line) {
    // The places follow the order of `required`, not that of the columns: "#g s t" asked for s, g
    // and t gives 1, 0, 2. Callers rely on this to know which place is which.
    std::array<std::size_t, size> places{};
    std::set<std::string_view> seen;  // a header may be long: no comparing of every pair
    // A repeated name is refused even when it is not a required one, as it would be unclear which
    // column is meant.
    for (const Column& column : columns)
        if (!seen.insert(column.name).second)
            fail(line, "the " + std::string(kind) + " columns name " + shownInput(column.name) +
                           " twice");
    for (std::size_t need = 0; need < size; ++need) {
        const auto found = std::find_if(columns.begin(), columns.end(),
                                        [&](const Column& c) { return c.name == required[need]; });
        if (found == columns.end())
            fail(line,
                 "the " + std::string(kind) + " columns name no " + std::string(required[need]));
        places[need] = static_cast<std::size_t>(found - columns.begin());
    }
    return places;
}

// Reading uses up rest_, so one parser reads one text once. The content belongs to the caller and
// is filled as the reading proceeds.
class SgtParser {
  public:
    SgtParser(std::string_view text, SgtContent& content) : rest_(text), content_(content) {
        // The mark must go before the first line is read, or it would stick to the sensor count
        // and that would be no number.
        if (rest_.starts_with(byteOrderMark)) rest_.remove_prefix(byteOrderMark.size());
    }

    void read() {
        readSensors(readCount("the number of sensors"));
        readPicks(readCount("the number of measurements"));
        // Whatever follows the measurements (a topography block) is not ours to read.
    }

  private:
    // A line ends in LF, CR LF or CR alone, as the editors of any system write them.
    std::optional<Line> nextLine() {
        // No value means the end of the text; an empty line is still a line and is counted.
        if (rest_.empty()) return std::nullopt;
        // find_first_of gives npos for a last line without an end, and the minimum turns that into
        // the remaining length.
        const auto end = std::min(rest_.find_first_of("\r\n"), rest_.size());
        Line line{++lineNumber_, rest_.substr(0, end)};
        // CR LF is one line end: in "ab" CR LF "cd" the end is 2 and 4 characters go. Taken as two
        // ends it would add an empty line each time and put the line numbers of messages off. The
        // minimum below covers a last line that has no end to remove.
        const bool crLf = rest_.substr(end).starts_with("\r\n");
        rest_.remove_prefix(std::min(end + (crLf ? 2 : 1), rest_.size()));
        return line;
    }

    // The next line that holds a value; lines with "#" in column 1 met on the way are kept in
    // `headers` when it is given.
    Line nextValueLine(const std::string& expected, std::vector<Line>* headers) {
        // Comment lines, empty lines and lines of blanks are passed over. The line returned has at
        // least one value, which lets callers take the front of its values unasked. A "#" after
        // leading blanks is a comment but is not kept as a possible header.
        while (const auto line = nextLine()) {
            if (!valuesOf(*line).empty()) return *line;
            if (headers != nullptr && line->text.starts_with('#')) headers->push_back(*line);
        }
        fail(0, "the file ends after line " + std::to_string(lineNumber_) + ", where " + expected +
                    " should follow");
    }

    // The count only sets how often the loops run and reserves nothing, so a huge count in a short
    // file ends at the end of that file.
    std::size_t readCount(const std::string& what) {
        const Line line = nextValueLine(what, nullptr);
        const auto values = valuesOf(line);
        std::size_t count = 0;
        const std::string_view text = values.front();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        // The number has to fill the whole word and stand alone on the line. "24.0" stops at the
        // point, "-3" has a sign that an unsigned count does not take, and a number too large
        // gives an error code; all of them end the reading.
        if (values.size() != 1 || error != std::errc() || end != text.data() + text.size())
            fail(line.number, "expected " + what + ", found " + quoted(values.front()) +
                                  (values.size() > 1 ? " and more" : ""));
        return count;
    }

    // As it stands by default this describes a file without a header: x first, in metres, with y
    // and z as optional further values.
    struct PositionColumns {
        std::vector<Column> columns{{"x", {}}, {"y", {}}, {"z", {}}};
        bool named = false;  // by a header; without one a line may hold fewer
        std::size_t xPlace = 0;
        double metresPerUnit = 1.0;
        std::optional<std::size_t> heightPlace;  // of the named z, else of the named y
        double heightMetresPerUnit = 1.0;
    };

    void readSensors(std::size_t count) {
        std::vector<Line> headers;
        // sensorLines, heights_, sensorX and sensorElevation grow together, one entry for each
        // sensor, so one index serves them all.
        std::vector<int> sensorLines;
        PositionColumns columns;
        for (std::size_t sensor = 1; sensor <= count; ++sensor) {
            // Possible headers are gathered only before the first sensor; comments between the
            // sensors are skipped.
            const Line line = nextValueLine(
                "the position of sensor " + std::to_string(sensor) + " of " + std::to_string(count),
                sensor == 1 ? &headers : nullptr);
            if (sensor == 1) columns = positionColumnsOf(headers);
            // positionOf comes first because it checks every value of the line, which elevationOf
            // then takes for granted.
            const double x = positionOf(line, columns) * columns.metresPerUnit;
            // A finite number can still grow too large through its unit: 1e308 in km is infinite
            // in metres.
            if (!fitsFloat(x)) fail(line.number, "x lies beyond the range of positions");
            content_.sensorX.push_back(x);
            sensorLines.push_back(line.number);
            content_.sensorElevation.push_back(elevationOf(line, columns));
            heights_.push_back(heightsOf(line, columns));
        }
        // A profile written as "x y z" with z 0 throughout keeps its height in y.
        const bool zZero =
            std::all_of(content_.sensorElevation.begin(), content_.sensorElevation.end(),
                        [](const std::optional<double>& z) { return z && *z == 0.0; });
        const bool yGiven = std::any_of(heights_.begin(), heights_.end(),
                                        [](const std::array<double, 2>& h) { return h[0] != 0.0; });
        // Every sensor must have a z of exactly 0 and at least one a y other than 0. The lines "0
        // 1.5 0" and "5 1.7 0" get the heights 1.5 and 1.7. With no sensors the first test holds
        // but the second does not, so nothing happens.
        if (zZero && yGiven)
            for (std::size_t sensor = 0; sensor < heights_.size(); ++sensor)
                content_.sensorElevation[sensor] = heights_[sensor][0];
        else if (zNamed(columns))
            if (const auto off = takeAlongLine(content_, heights_, sensorLines))
                fail(off->line, off->message);
    }

    // `named` has to be asked as well, since the default columns also contain a z that no header
    // gave.
    static bool zNamed(const PositionColumns& position) {
        return position.named && std::any_of(position.columns.begin(), position.columns.end(),
                                             [](const Column& c) { return c.name == "z"; });
    }

    // The y and z of a sensor line in metres, 0 where the line has none or they do not fit.
    static std::array<double, 2> heightsOf(const Line& line, const PositionColumns& position) {
        // Index 0 is y and index 1 is z, whatever their order in the header; the x column gets 2
        // and is skipped.
        std::array<double, 2> heights{};
        const auto values = valuesOf(line);
        for (std::size_t at = 0; at < values.size() && at < position.columns.size(); ++at) {
            const Column& column = position.columns[at];
            const std::size_t which = column.name == "y" ? 0 : column.name == "z" ? 1 : 2;
            if (which == 2) continue;
            // A missing or unknown unit counts as metres, as in scaleOf, but without a warning
            // here. With "#x y/cm z" a y of 150 becomes 1.5.
            double scale = 1.0;
            for (const UnitScale& known : metresPerUnit)
                if (known.unit == column.unit) scale = known.scale;
            const double value = exchangeNumber(values[at]).value_or(0.0) * scale;
            heights[which] = std::isfinite(value) && fitsFloat(value) ? value : 0.0;
        }
        return heights;
    }

    // The last comment that names positions only ("#x y", "# x y z", "#x/mm z").
    PositionColumns positionColumnsOf(const std::vector<Line>& headers) {
        // Each suitable header overwrites the one before it, which is how the last one wins.
        PositionColumns position;
        for (const Line& header : headers) {
            const auto columns = columnsOf(header.text);
            // The test for no columns is needed because all_of holds for an empty list, and a bare
            // "#" would pass as a header. One word that is not x, y or z makes the line a mere
            // remark.
            if (columns.empty() ||
                !std::all_of(columns.begin(), columns.end(),
                             [](const Column& c) { return isOneOf(c.name, positionNames); }))
                continue;
            position.columns = columns;
            position.named = true;
            // A header that names only y or z gets this far and then stops the reading, as there
            // is no position without x.
            position.xPlace = placesOf(columns, std::array<std::string_view, 1>{"x"}, "position",
                                       header.number)[0];
            position.metresPerUnit = scaleOf(columns[position.xPlace], metresPerUnit, "metres",
                                             header.number, content_.warnings);
            // Otherwise the height column of an earlier header would remain when a later one names
            // x alone.
            position.heightPlace.reset();
            // z is looked for last and so replaces y: "#x y z" gives place 2, "#z x y" place 0,
            // "#x y" place 1 and "#x" none.
            for (const std::string_view name : {"y", "z"})
                for (std::size_t at = 0; at < columns.size(); ++at)
                    if (columns[at].name == name) position.heightPlace = at;
            if (position.heightPlace)
                position.heightMetresPerUnit =
                    scaleOf(columns[*position.heightPlace], metresPerUnit, "metres", header.number,
                            content_.warnings);
        }
        return position;
    }

    // The height of the sensor where the line gives a finite one; without a header the last of
    // two or three values.
    static std::optional<double> elevationOf(const Line& line, const PositionColumns& position) {
        const auto values = valuesOf(line);
        std::optional<std::size_t> place = position.heightPlace;
        // "5 101.2" gives the height 101.2 and "5 0 101.2" does too; a lone x gives none.
        if (!position.named && values.size() >= 2) place = values.size() - 1;
        if (!place || *place >= values.size()) return std::nullopt;
        // Taken without a test, which holds only because positionOf has already refused lines with
        // a value that is no number.
        const double height = *exchangeNumber(values[*place]) * position.heightMetresPerUnit;
        return fitsFloat(height) ? std::optional(height) : std::nullopt;
    }

    static double positionOf(const Line& line, const PositionColumns& position) {
        const auto& columns = position.columns;
        const std::size_t xPlace = position.xPlace;
        const auto values = valuesOf(line);
        // A header fixes the number of values exactly. Without one there may be one to three, and
        // x is always the first, so its place exists either way.
        if (position.named ? values.size() != columns.size() : values.size() > columns.size())
            fail(line.number, valueCountText(columns.size(), values.size(), namesText(columns)));
        // All values are checked, not just x, because the height is read from the same line later.
        for (std::size_t at = 0; at < values.size(); ++at)
            if (!exchangeNumber(values[at]))
                fail(line.number, "expected a number for " + std::string(columns[at].name) +
                                      ", found " + quoted(values[at]));
        const double x = *exchangeNumber(values[xPlace]);
        if (!std::isfinite(x))
            fail(line.number, "x is not a finite number: " + quoted(values[xPlace]));
        return x;
    }

    // Times without a unit are in seconds, hence the default factor of 1000 to milliseconds.
    struct PickColumns {
        std::vector<Column> columns;
        std::array<std::size_t, 3> places{};  // of s, g and t
        double millisecondsPerUnit = 1000.0;
        std::optional<std::size_t> errorPlace;
        double errorMillisecondsPerUnit = 1000.0;
    };

    // Every measurement line counts towards `count`, also one whose pick is left out, so fewer
    // picks than `count` may be stored.
    void readPicks(std::size_t count) {
        std::vector<Line> headers;
        PickColumns columns;
        for (std::size_t measurement = 1; measurement <= count; ++measurement) {
            const Line line = nextValueLine(
                "measurement " + std::to_string(measurement) + " of " + std::to_string(count),
                measurement == 1 ? &headers : nullptr);
            if (measurement == 1) columns = pickColumnsOf(headers, line.number);
            takePick(line, columns);
        }
    }

    // The last comment that names s, g and t; failing that, the last that names one of them,
    // which then says what it lacks. A remark such as "# t in seconds" is no header.
    PickColumns pickColumnsOf(const std::vector<Line>& headers, int firstLine) {
        // Both point into `headers`, which does not change here. "#s g" alone is taken as the
        // partial header and placesOf then says that it names no t. When a full header exists, a
        // remark that mentions t does not compete with it, whichever comes first.
        const Line* named = nullptr;
        const Line* partly = nullptr;
        for (const Line& header : headers) {
            const auto columns = columnsOf(header.text);
            const auto names = [&columns](std::string_view name) {
                return std::any_of(columns.begin(), columns.end(),
                                   [name](const Column& c) { return c.name == name; });
            };
            if (std::all_of(pickNames.begin(), pickNames.end(), names)) named = &header;
            if (std::any_of(pickNames.begin(), pickNames.end(), names)) partly = &header;
        }
        if (named == nullptr) named = partly;
        if (named == nullptr)
            fail(firstLine,
                 "expected a line naming the data columns, such as '#s g t', before the "
                 "measurements");
        PickColumns pick;
        pick.columns = columnsOf(named->text);
        pick.places = placesOf(pick.columns, pickNames, "data", named->number);
        // Place 2 is t, by the order of pickNames.
        pick.millisecondsPerUnit = scaleOf(pick.columns[pick.places[2]], millisecondsPerUnit,
                                           "seconds", named->number, content_.warnings);
        for (std::size_t at = 0; at < pick.columns.size(); ++at)
            if (pick.columns[at].name == "err") pick.errorPlace = at;
        // An err column without a unit shares that of t: under "#s g t/ms err" an error of 0.5 is
        // 0.5 ms. Read as seconds it would be 500 ms.
        if (pick.errorPlace)
            pick.errorMillisecondsPerUnit =
                pick.columns[*pick.errorPlace].unit.empty()
                    ? pick.millisecondsPerUnit
                    : scaleOf(pick.columns[*pick.errorPlace], millisecondsPerUnit, "seconds",
                              named->number, content_.warnings);
        return pick;
    }

    // A wrong number of values is a layout fault and ends the reading, since the columns can no
    // longer be told apart. A bad s, g or t or a repeated pick costs only this line.
    void takePick(const Line& line, const PickColumns& columns) {
        const auto values = valuesOf(line);
        if (values.size() != columns.columns.size())
            fail(line.number,
                 valueCountText(columns.columns.size(), values.size(), namesText(columns.columns)));
        // Both sensors are looked up before either is tested, so a line with two bad ones gets a
        // warning for each.
        const auto shot = sensorIndex(values[columns.places[0]], "s", line);
        const auto geophone = sensorIndex(values[columns.places[1]], "g", line);
        const auto time = exchangeNumber(values[columns.places[2]]);
        if (!shot || !geophone) return;
        const double milliseconds = time ? *time * columns.millisecondsPerUnit : 0.0;
        if (!time || !fitsFloat(milliseconds)) {
            leaveOut(line,
                     "t = " + shownInput(values[columns.places[2]]) + " is not a finite number");
            return;
        }
        // Entered only once s, g and t are good, so a pick left out does not block a later valid
        // one for the same pair. On a repeat the map keeps the first line number, which the
        // warning names, and the first pick stands.
        const auto [first, isNew] = firstLineOfPick_.try_emplace({*shot, *geophone}, line.number);
        if (!isNew) {
            leaveOut(line, "shot " + std::to_string(*shot + 1) + " at geophone " +
                               std::to_string(*geophone + 1) + " was picked on line " +
                               std::to_string(first->second) + " already");
            return;
        }
        content_.picks.push_back(
            {*shot, *geophone, milliseconds, line.number, errorOf(line, values, columns)});
    }

    // Called only for picks that are kept. A zero, negative or unreadable error gives a warning
    // and no value, and the pick itself stays.
    std::optional<double> errorOf(const Line& line, const std::vector<std::string_view>& values,
                                  const PickColumns& columns) {
        if (!columns.errorPlace) return std::nullopt;
        const std::string_view text = values[*columns.errorPlace];
        const auto value = exchangeNumber(text);
        const double milliseconds = value ? *value * columns.errorMillisecondsPerUnit : 0.0;
        if (value && milliseconds > 0.0 && fitsFloat(milliseconds)) return milliseconds;
        content_.warnings.push_back(
            {line.number, "err = " + shownInput(text) + " is not a positive number: not used"});
        return std::nullopt;
    }

    std::optional<std::size_t> sensorIndex(std::string_view text, std::string_view name,
                                           const Line& line) {
        const auto value = exchangeNumber(text);
        const auto sensors = static_cast<double>(content_.sensorX.size());
        // The range is tested before the conversion to an index, and a value that is not a number
        // fails these comparisons. A whole number passes, 3.5 does not. The file counts from 1, so
        // sensor 1 becomes index 0.
        if (value && *value >= 1.0 && *value <= sensors && std::floor(*value) == *value)
            return static_cast<std::size_t>(*value) - 1;
        leaveOut(line, std::string(name) + " = " + shownInput(text) + " is not a sensor (1 to " +
                           std::to_string(content_.sensorX.size()) + ")");
        return std::nullopt;
    }

    // Only records the reason; the caller has to return without storing the pick.
    void leaveOut(const Line& line, const std::string& why) {
        content_.warnings.push_back({line.number, "pick left out: " + why});
    }

    // The part of the text not yet read.
    std::string_view rest_;
    // The number of the last line taken, 0 before the first.
    int lineNumber_ = 0;
    SgtContent& content_;
    // The line of the first pick kept for each shot and geophone, by sensor index from 0.
    std::map<std::pair<std::size_t, std::size_t>, int> firstLineOfPick_;
    std::vector<std::array<double, 2>> heights_;  // y and z of each sensor
};

}  // namespace

SgtReading readSgt(std::string_view text) {
    SgtReading reading;
    try {
        SgtParser(text, reading.content).read();
    } catch (const ReadFailure& failure) {
        // The content keeps what was read before the fault, so a caller has to look at the error
        // before using it.
        reading.error = failure.problem;
    }
    return reading;
}

}  // namespace quentaro
