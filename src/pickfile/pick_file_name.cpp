// The pick file name dialogue. It writes only rows 19 to 21 and never checks the drive or the
// characters of the name: a name the disk cannot use fails when it is opened, and the
// disk error recovery brings the dialogue back.
#include "pickfile/pick_file_name.h"

#include <optional>
#include <string_view>

#include "pickfile/pick_file_place.h"

namespace quentaro {
namespace {

constexpr std::string_view drivePrompt = "Input disk drive for data [eg. B]  ";
constexpr std::string_view namePrompt = "Name of Pick Time File for these picks? ";
constexpr std::string_view nameTemplate = "[        ].PTF";
constexpr std::string_view invalidNameMessage = "Invalid filename.   Try again.";
constexpr std::string_view extension = pickFileExtension;
constexpr std::string_view goBackHint = "Press ESC on an empty line to go back.";
constexpr std::size_t driveRowResetWidth = 41;
constexpr std::size_t messageRowClearWidth = 75;
constexpr std::size_t nameMessageClearWidth = 30;
constexpr std::size_t maxNameLength = 8;

constexpr std::int16_t driveRow = 19;
constexpr std::int16_t nameRow = 20;
constexpr std::int16_t messageRow = pickFileMessageRow;
constexpr std::int16_t hintRow = 22;
constexpr std::int16_t driveAnswerColumn = static_cast<std::int16_t>(drivePrompt.size() + 1);
constexpr std::int16_t nameAnswerColumn = static_cast<std::int16_t>(namePrompt.size() + 4);

void blankRow(Console& console, std::int16_t row, std::size_t width) {
    console.setCursor(row, 1);
    console.printText(std::string(width, ' '), LineEnd::yes);
}

// An empty answer keeps the drive, one character becomes the drive; a longer one asks again.
FileNameAnswer askDrive(Console& console, std::string& dataDrive) {
    for (;;) {
        console.setCursor(driveRow, 1);
        console.printText(drivePrompt);
        console.printText(dataDrive, LineEnd::yes);
        console.setCursor(driveRow, driveAnswerColumn);
        const std::optional<std::string> answer = console.readLineOrEscape();
        if (!answer) return FileNameAnswer::goBack;
        if (answer->empty()) return FileNameAnswer::named;
        if (answer->size() == 1) {
            dataDrive = *answer + ":";
            return FileNameAnswer::named;
        }
        blankRow(console, driveRow, driveRowResetWidth);
    }
}

std::optional<std::string> askName(Console& console, const std::string& dataDrive) {
    for (;;) {
        console.setCursor(nameRow, 1);
        console.printText(namePrompt);
        console.printText(dataDrive);
        console.printText(nameTemplate, LineEnd::yes);
        console.setCursor(nameRow, nameAnswerColumn);
        std::optional<std::string> name = console.readLineOrEscape();
        if (!name) return std::nullopt;
        blankRow(console, messageRow, nameMessageClearWidth);
        if (!name->empty() && name->size() <= maxNameLength) return name;
        console.setCursor(messageRow, 1);
        console.setColour(reverseColours);
        console.printText(invalidNameMessage, LineEnd::yes);
        console.setColour(normalColours);
    }
}

// The hint stands on row 22 only under a disk error message; anything else there stays.
void removeGoBackHint(Console& console) {
    const TextScreen& screen = console.text();
    for (std::size_t at = 0; at < goBackHint.size(); ++at)
        if (screen.cell(hintRow, static_cast<std::int16_t>(at + 1)).character != goBackHint[at])
            return;
    blankRow(console, hintRow, goBackHint.size());
}

}  // namespace

FileNameAnswer askPickFileName(Console& console, ProgramState& state) {
    if (askDrive(console, state.dataDrive) == FileNameAnswer::goBack) return FileNameAnswer::goBack;
    blankRow(console, messageRow, messageRowClearWidth);
    removeGoBackHint(console);
    const std::optional<std::string> name = askName(console, state.dataDrive);
    if (!name) return FileNameAnswer::goBack;
    state.pickFileSpec = state.dataDrive + *name + std::string(extension);
    return FileNameAnswer::named;
}

void showGoBackHint(Console& console) {
    const std::int16_t row = console.cursorRow();
    const std::int16_t column = console.cursorColumn();
    console.setCursor(hintRow, 1);
    console.setColour(normalColours);
    console.printText(goBackHint);
    // The cursor stays where the message's line end left it.
    console.setCursor(row, column);
}

}  // namespace quentaro
