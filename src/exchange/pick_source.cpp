// Reading picks by path: the bytes of the file, then the reader of its format.
#include "exchange/pick_source.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "exchange/pick_file_bytes.h"
#include "exchange/pick_time_format.h"
#include "host/whole_read.h"
#include "state/program_error.h"

namespace quentaro {
namespace {

// One file name ending and the format it stands for. pickFormatOf compares `text` with an
// extension it has already put in lower case, so an entry with a capital letter would match no
// file.
struct Extension {
    std::string_view text;
    PickFormat format;
};

constexpr std::array<Extension, 2> extensions{
    {{".sgt", PickFormat::sgt}, {".ptf", PickFormat::pickFile}}};

// Builds the reading from scratch, so picks, report and warnings are empty beside the error. A
// caller that wants to keep warnings must put them back, as sgtRows does.
PickReading failed(InputProblem problem) {
    PickReading reading;
    reading.error = std::move(problem);
    return reading;
}

// The lines before byte 26 that hold more than blanks: one row each, as the load step counts.
std::size_t rowLinesOf(std::string_view bytes) {
    // Without byte 26 find gives npos, and substr then keeps the whole text.
    bytes = bytes.substr(0, bytes.find(endOfFileByte));
    std::size_t rows = 0;
    bool content = false;
    for (char character : bytes) {
        if (character == '\n') {
            rows += content ? 1 : 0;
            content = false;
        } else if (character != ' ' && character != '\t' && character != '\r') {
            content = true;
        }
    }
    // The last line may lack its newline, so it is counted here: "1 2 3\n\n4 5 6" gives 1 in the
    // loop and 1 more here.
    return rows + (content ? 1 : 0);
}

// The reader takes a number beyond the float range as the largest float, as the load step
// does; a command that takes the file by its path refuses it instead: it is no distance or time
// of a pick, and every number after it would be computed from it.
std::optional<InputProblem> valueBeyondRange(const PickTable& picks) {
    constexpr float largest = std::numeric_limits<float>::max();
    for (int row = 1; row <= picks.pickCount; ++row) {
        const PickRow& values = picks.rows[static_cast<std::size_t>(row)];
        const std::array<std::pair<float, const char*>, 3> named{
            {{values.distance, "distance"},
             {values.forwardTime, "forward time"},
             {values.reverseTime, "reverse time"}}};
        for (const auto& [value, name] : named)
            if (std::fabs(value) == largest)
                return InputProblem{
                    row, "the " + std::string(name) + " lies beyond the range of single precision"};
    }
    return std::nullopt;
}

PickReading pickFileRows(std::string_view bytes) {
    PickReading reading;
    try {
        readPickRowsOfBytes(bytes, reading.picks);
    } catch (const ProgramError&) {
        // The only failure of reading from memory: a last row cut short.
        return failed({reading.picks.pickCount + 1,
                       "expected 3 numbers (distance, forward time, reverse time), found fewer "
                       "before the end of the file"});
    }
    if (auto beyond = valueBeyondRange(reading.picks)) return failed(std::move(*beyond));
    if (const std::size_t lines = rowLinesOf(bytes); lines > static_cast<std::size_t>(maxPickRows))
        reading.warnings.push_back(
            {maxPickRows + 1, "a pick file holds at most " + std::to_string(maxPickRows) +
                                  " rows; the " + std::to_string(lines - maxPickRows) +
                                  " lines from here on are not read"});
    reading.report.push_back("rows: " + std::to_string(reading.picks.pickCount));
    return reading;
}

// The bytes of a file of picks whole, or why they cannot be read.
std::optional<InputProblem> readSourceBytes(const std::filesystem::path& path, std::string& bytes) {
    if (const auto problem = readWholeFile(path, maxInputBytes, bytes))
        return InputProblem{0, "cannot read: " + problem->reason};
    return std::nullopt;
}

PickReading sgtRows(SgtReading sgt, const ShotChoice& choice) {
    if (sgt.error) {
        PickReading reading = failed(*sgt.error);
        reading.warnings = std::move(sgt.content.warnings);
        return reading;
    }
    PickReading reading = reversedProfileOf(sgt.content, choice);
    reading.warnings.insert(reading.warnings.begin(), sgt.content.warnings.begin(),
                            sgt.content.warnings.end());
    return reading;
}

}  // namespace

PickFormat pickFormatOf(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char beyond ASCII may have.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Extension& known : extensions)
        if (known.text == extension) return known.format;
    return PickFormat::unknown;
}

PickReading readPickSource(const std::filesystem::path& path, const ShotChoice& choice) {
    const PickFormat format = pickFormatOf(path);
    if (format == PickFormat::unknown)
        return failed({0, "not a file of picks: the name ends neither in .sgt nor in .PTF"});
    if (format == PickFormat::pickFile && !choice.empty())
        return failed({0,
                       "--forward-shot, --reverse-shot and --geophones choose among the shots "
                       "of an .sgt file; a pick file has its two"});
    if (format == PickFormat::sgt) return sgtRows(readSgtFile(path), choice);
    std::string bytes;
    if (const auto problem = readSourceBytes(path, bytes)) return failed(*problem);
    return pickFileRows(bytes);
}

SgtReading readSgtFile(const std::filesystem::path& path) {
    std::string bytes;
    if (auto problem = readSourceBytes(path, bytes)) {
        SgtReading reading;
        reading.error = std::move(problem);
        return reading;
    }
    return readSgt(bytes);
}

}  // namespace quentaro
