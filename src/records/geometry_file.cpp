// Numbers are read with from_chars, so the file reads the same in every locale.
#include "records/geometry_file.h"

#include <charconv>
#include <cmath>
#include <string>

#include "host/file_faults.h"
#include "state/program_error.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// Larger than any survey in metres: a value beyond it is a typing error, not a position.
constexpr double largestPosition = 1e9;

// Blanks, tabs, carriage returns and commas all separate, and a run of them counts as one, so
// "12,,3.5" gives the two words "12" and "3.5" and no empty field between them. Taking '\r' as a
// separator lets files with CRLF line ends read the same. The words are views into `line`, so its
// text must outlive them.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() &&
               (line[at] == ' ' || line[at] == '\t' || line[at] == '\r' || line[at] == ','))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r' &&
               line[at] != ',')
            ++at;
        // Separators at the end of the line leave `start` at the end too; without the test an
        // empty word would be added.
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// True only if the number takes up the whole word: "12a" fails, and so does "3.5" where an integer
// is wanted. `number` may already have changed when the result is false.
template <class Number>
bool parsed(std::string_view word, Number& number) {
    // from_chars takes a leading minus but no plus.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    return error == std::errc() && end == word.data() + word.size();
}

[[noreturn]] void fail(const std::filesystem::path& path, int line, const std::string& what) {
    throw FileError(shownInput(path.string()) + " line " + std::to_string(line) + ": " + what);
}

// `words[0]` is the station or channel number, so the values start at index 1. The caller must
// have made sure of at least two words, because `values[0]` is read unchecked.
LinePosition positionOf(const std::vector<std::string_view>& words,
                        const std::filesystem::path& path, int line) {
    std::vector<double> values;
    for (std::size_t at = 1; at < words.size(); ++at) {
        double value = 0.0;
        // from_chars accepts "inf" and "nan", and a NaN would pass the comparison with the limit,
        // hence the separate test for a finite value.
        if (!parsed(words[at], value) || !std::isfinite(value) ||
            std::fabs(value) > largestPosition)
            fail(path, line,
                 "expected a position in metres, found '" + shownInput(words[at]) + "'");
        values.push_back(value);
    }
    // A coordinate the line leaves out keeps the value a new LinePosition has.
    LinePosition position;
    position.x = values[0];
    if (values.size() >= 2) position.y = values[1];
    if (values.size() >= 3) position.elevation = values[2];
    return position;
}

std::string stationText(const ShotRecord& record, const std::string& what) {
    return shownInput(record.file) + ": " + what;
}

}  // namespace

GeometryTable geometryOfText(std::string_view text, const std::filesystem::path& path) {
    GeometryTable table;
    // Kept beside the table only so that a repeated number can be reported with the line that gave
    // it first.
    std::map<long long, int> lineOf;
    int line = 0;
    while (!text.empty()) {
        ++line;
        // A last line without a newline ends at the end of the text. The same cap on the next
        // removal keeps it in bounds: for "5 1\n7 2" the first pass removes 4 characters, the
        // second the remaining 3, and the loop ends.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view content = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // Without a '#' the search gives npos and the whole line stays. Lines left empty are
        // skipped below but have been counted, so messages carry the true line number.
        content = content.substr(0, content.find('#'));
        const auto words = wordsOf(content);
        if (words.empty()) continue;
        long long number = 0;
        if (!parsed(words[0], number))
            fail(path, line,
                 "expected a station or channel number, found '" + shownInput(words[0]) + "'");
        // The count includes the number itself: 2 words give x alone, 4 give x, y and elevation.
        if (words.size() < 2 || words.size() > 4)
            fail(path, line,
                 "expected NUMBER X [Y [Z]], found " + std::to_string(words.size()) + " values");
        // try_emplace leaves an existing entry alone, so `previous` still holds the line of the
        // first occurrence.
        const auto [previous, isNew] = lineOf.try_emplace(number, line);
        if (!isNew)
            fail(path, line,
                 "number " + std::to_string(number) + " is given on line " +
                     std::to_string(previous->second) + " already");
        table[number] = positionOf(words, path, line);
    }
    return table;
}

GeometryTable readGeometryFile(const std::filesystem::path& path) {
    std::string bytes;
    if (auto fault = readWholeText(path, maxInputBytes, bytes)) throw FileError(*fault);
    return geometryOfText(bytes, path);
}

// Both checks come before the first assignment, so a record that raises an error is left
// unchanged.
void placeSource(ShotRecord& record, const GeometryTable& table,
                 const std::filesystem::path& path) {
    if (!record.sourceStation)
        throw FileError(stationText(
            record, "gives no SOURCE_STATION_NUMBER to find in " + shownInput(path.string())));
    const auto found = table.find(*record.sourceStation);
    if (found == table.end())
        throw FileError(stationText(record, "source station " +
                                                std::to_string(*record.sourceStation) +
                                                " has no line in " + shownInput(path.string())));
    record.source = found->second;
    record.sourceGiven = true;
}

void placeReceivers(ShotRecord& record, const GeometryTable& table,
                    const std::filesystem::path& path) {
    for (Trace& trace : record.traces) {
        // A receiver station the trace gives is binding: if the table lacks it, the channel number
        // is not tried instead.
        const long long number = trace.receiverStation.value_or(trace.channel);
        const auto found = table.find(number);
        if (found == table.end())
            throw FileError(
                stationText(record, (trace.receiverStation ? "receiver station " : "channel ") +
                                        std::to_string(number) + " has no line in " +
                                        shownInput(path.string())));
        trace.receiver = found->second;
        trace.receiverGiven = true;
    }
}

}  // namespace quentaro
