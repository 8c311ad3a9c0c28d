// The convert subcommand: its command line (getopt_long, with the shot options), the reading of
// IN through the exchange room, the writing of OUT as a whole, and what it tells the user.
#include "app/convert_command.h"

#include <array>
#include <filesystem>
#include <optional>

#include "app/command_line.h"
#include "app/command_picks.h"
#include "app/command_run.h"
#include "app/shot_options.h"
#include "exchange/pick_file_bytes.h"
#include "exchange/pick_source.h"
#include "exchange/sgt_writer.h"
#include "host/atomic_file.h"
#include "host/output_files.h"
#include "host/whole_read.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// The longest name the program's file dialogue takes, before ".PTF".
constexpr std::size_t pickFileNameLength = 8;

// Converts by a table of two directions. The names in files select a Direction, whose function
// returns a Conversion: the whole output in memory beside the reading's warnings, report and
// error. The converters put a problem with the picks into reading.error, and convert passes that
// to noteOrRefuse before it writes any bytes. Problems with the names or the writing are thrown
// instead, as UsageProblem or FileError.
struct ConvertRequest {
    std::vector<std::string> files;  // IN and OUT
    ShotChoice choice;
    bool help = false;
};

using Row = OptionRow<ConvertRequest>;

// The same table goes to runCommand and to the help text, so a row added here reaches both.
const auto convertOptions =
    joinedRows(shotOptionRows<ConvertRequest>(), std::array{
                                                     helpRow<ConvertRequest>(),
                                                 });

// The later steps index files[0] and files[1] unchecked, so the count must be exactly two before
// the request is used.
void takeOperands(ConvertRequest& request, const std::vector<std::string>& operands) {
    if (operands.size() != 2)
        throw UsageProblem("expected two names, IN and OUT, found " +
                           std::to_string(operands.size()) + " (try quentaro convert --help)");
    request.files = operands;
}

// The bytes count only while reading.error is empty.
struct Conversion {
    std::string bytes;
    PickReading reading;
};

// A failed reading leaves bytes empty, since only picks read without error are encoded. The error
// travels back inside the reading.
Conversion sgtToPickFile(const ConvertRequest& request) {
    Conversion conversion;
    conversion.reading = readPickSource(request.files[0], request.choice);
    if (!conversion.reading.error) conversion.bytes = pickFileBytes(conversion.reading.picks);
    return conversion;
}

// Reads the picks without a shot choice, then lays them out as .sgt text. The writer's warnings,
// report and error are merged into the reading, so convert handles both directions alike.
Conversion pickFileToSgt(const ConvertRequest& request) {
    Conversion conversion;
    PickReading& reading = conversion.reading;
    // Refused before the file is opened: these two options have no meaning for a pick file, and
    // ignoring them would hide the mistake.
    if (request.choice.forwardShot || request.choice.geophones) {
        reading.error = InputProblem{0,
                                     "--forward-shot and --geophones choose among the shots of "
                                     "an .sgt file; a pick file's forward shot is at distance 0"};
        return conversion;
    }
    // This replaces the whole reading inside conversion, through the reference. The reverse shot
    // is left out of the choice here because it serves the writing below.
    reading = readPickSource(request.files[0], {});
    if (reading.error) return conversion;
    // Left empty without --reverse-shot, so that an explicit 0 stays distinct from no value given.
    std::optional<float> reverseShot;
    if (request.choice.reverseShot) reverseShot = static_cast<float>(*request.choice.reverseShot);
    SgtWriting writing = sgtOfPicks(reading.picks, reverseShot);
    // Appended, so the reader's warnings stay ahead of the writer's.
    reading.warnings.insert(reading.warnings.end(), writing.warnings.begin(),
                            writing.warnings.end());
    reading.report.insert(reading.report.end(), writing.report.begin(), writing.report.end());
    // A reading error has already returned above, so this assignment overwrites none.
    reading.error = writing.error;
    conversion.bytes = std::move(writing.text);
    return conversion;
}

// One supported conversion: the formats the two names must show and the function that does the
// work.
struct Direction {
    PickFormat from;
    PickFormat to;
    Conversion (*convert)(const ConvertRequest&);
};

// The two rows differ in their from format, so at most one can match and their order does not
// matter.
constexpr std::array<Direction, 2> directions{{
    {PickFormat::sgt, PickFormat::pickFile, sgtToPickFile},
    {PickFormat::pickFile, PickFormat::sgt, pickFileToSgt},
}};

// OUT `-` (standard output) takes the other format of IN's.
const Direction* directionOf(const ConvertRequest& request) {
    // With standard output only IN decides: "a.sgt -" takes the first row. "a.sgt b.sgt" matches
    // neither row and gives nullptr, which convert reports as a bad command line.
    const bool toStandardOutput = isStandardOutputName(request.files[1]);
    for (const Direction& direction : directions)
        if (pickFormatOf(request.files[0]) == direction.from &&
            (toStandardOutput || pickFormatOf(request.files[1]) == direction.to))
            return &direction;
    return nullptr;
}

// The load step's file dialogue takes names of 1 to 8 characters.
std::optional<std::string> nameNote(const std::filesystem::path& output) {
    // The stem alone is measured: LINE1.PTF has 5 and passes, PROFILE01.PTF has 9 and gets the
    // note.
    if (pickFormatOf(output) != PickFormat::pickFile ||
        output.stem().string().size() <= pickFileNameLength)
        return std::nullopt;
    return "note: the program's file dialogue takes names of at most 8 characters before .PTF; "
           "rename the file to load it";
}

// Returns 0 on success and leaves by an exception otherwise. The steps run from checks to
// conversion to messages to writing, so a refusal comes before OUT is touched.
int convert(const ConvertRequest& request, const CommandCall& call) {
    const std::string& input = request.files[0];
    const std::string& output = request.files[1];
    // Checked before IN is read, as writing OUT would otherwise destroy the input.
    if (const auto refusal = overwriteRefusal(output, {input})) throw FileError(*refusal);
    const Direction* direction = directionOf(request);
    if (direction == nullptr)
        throw UsageProblem("IN and OUT must be an .sgt and a .PTF file, in either order");
    const Conversion conversion = direction->convert(request);
    // Built ahead of noteOrRefuse because that call takes the survey lines too.
    const std::vector<std::string> survey = surveyNoteLines(input, conversion.reading.survey);
    // Must stay ahead of both ways of writing below: after an error the bytes may be empty.
    noteOrRefuse(input, conversion.reading.warnings, conversion.reading.error, survey, call.errors);
    for (const std::string& line : survey) call.errors << line << "\n";
    // A missing shot distance is passed on as 0.
    if (const auto warning =
            reliefWarning(conversion.reading.relief,
                          static_cast<double>(conversion.reading.shotDistance.value_or(0.0f))))
        call.errors << "quentaro: convert: " << *warning << "\n";
    if (isStandardOutputName(output)) {
        // The converted file is the output; what the choice was goes beside it.
        for (const std::string& line : conversion.reading.report) call.errors << line << "\n";
        call.out << conversion.bytes;
        return 0;
    }
    // The report and the "written" line follow this check, so a failed write never announces a
    // file.
    if (const auto failure = writeFileAtomically(output, conversion.bytes))
        // A name that leads to no regular file is a bad command line, not a failed write.
        throw FileError("cannot write " + shownInput(output) + ": " + reasonOf(*failure),
                        failure->error == 0 ? 2 : 1);
    for (const std::string& line : conversion.reading.report) call.out << line << "\n";
    call.out << "written: " << shownInput(output) << "\n";
    if (const auto note = nameNote(output)) call.out << *note << "\n";
    return 0;
}

}  // namespace

// Hands the shared runner this command's name, options, help text and two steps: takeOperands
// fills the request that convert then reads.
int convertCommand(const CommandCall& call) {
    return runCommand(
        CommandSteps{"convert", convertOptions, convertUsageText, takeOperands, convert}, call);
}

// The option lines come from convertOptions; the prose around them is fixed text and must be kept
// in step with the code by hand.
std::string convertUsageText() {
    return "Usage: quentaro convert IN OUT [OPTION]...\n"
           "Converts arrival-time picks between the unified data format of refraction\n"
           "tools (.sgt) and pick time files (.PTF), in the direction the names give.\n"
           "\n"
           ".sgt to .PTF: the picks of two shots at the geophones picked from them (at\n"
           "most 24), in order of position. A row's distance is the geophone's distance\n"
           "from the forward shot; its times are in milliseconds, 0 where a shot has no\n"
           "pick at that geophone. A file of more than 24 geophones or two shots gets a\n"
           "survey of its picks and the reversed pairs that can be taken, as options.\n"
           ".PTF to .sgt: the forward shot at x = 0, each row's geophone at its distance,\n"
           "the reverse shot at --reverse-shot X, by default at the largest distance.\n"
           "OUT '-' writes the converted file to standard output. OUT is never one of the\n"
           "inputs; a symbolic link OUT is kept and the file it names is replaced.\n"
           "\n" +
           optionHelp(convertOptions) +
           "\n"
           "The choice made goes to standard output, warnings to standard error.\n"
           "Exit status: 0 when OUT is written, 1 when it cannot be written, 2 for a bad\n"
           "command line, bad input, or an OUT that is IN or leads to no regular file; OUT\n"
           "is then left as it was.\n";
}

}  // namespace quentaro
