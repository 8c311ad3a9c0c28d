// The review screen: the table in two halves of twelve geophones, the questions on rows 17 and
// 19, and the retyping of one row in place. The table is drawn once; a retyped row shows the
// texts as typed until the review ends.
#include "picks/pick_review.h"

#include <array>
#include <string>
#include <string_view>

#include "dialog/questions.h"
#include "picks/pick_columns.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

constexpr std::string_view reviewHeading = "Distance    Time forward   Time reverse";
constexpr std::string_view correctnessQuestion = "Are all arrival times input correctly (Y/N)?";
constexpr std::string_view geophoneQuestion = "Which geophone would you like to change?";
constexpr std::string_view saveQuestion = "Would you like to save this data (Y/N)?";

constexpr std::int16_t headingRow = 1;
constexpr std::int16_t correctnessRow = 17;
constexpr std::int16_t questionRow = 19;
constexpr auto geophoneAnswerColumn = static_cast<std::int16_t>(geophoneQuestion.size() + 1);
// A half's values, columns 1 to 37 of it, disappear before its row is retyped.
constexpr std::size_t rowBlankWidth = 37;
// The geophone question and an answer of up to five characters.
constexpr std::size_t geophoneQuestionBlankWidth = 45;
// The save question and the cell of its key.
constexpr std::size_t saveQuestionBlankWidth = 41;

struct ReviewHalf {
    std::int16_t firstGeophone;
    std::int16_t lastGeophone;
    std::int16_t rowShift;  // screen row = geophone + rowShift: rows 3 to 14 in both halves
    std::int16_t offset;    // added to every column of the left half's layout
    Colours headingColours;
};

constexpr std::array<ReviewHalf, 2> reviewHalves{{
    {1, 12, 2, 0, bannerColours},
    {13, 24, -10, 41, reverseColours},
}};

struct ReviewField {
    PickColumn column;
    std::int16_t valueColumn;  // in the left half; a typed value starts one column further right
};

constexpr std::array<ReviewField, 3> reviewFields{{
    {pickColumns[0], 2},
    {pickColumns[1], 17},
    {pickColumns[2], 32},
}};

const ReviewHalf& halfOf(std::int16_t geophone) {
    return geophone <= reviewHalves[0].lastGeophone ? reviewHalves[0] : reviewHalves[1];
}

std::int16_t rowOf(const ReviewHalf& half, std::int16_t geophone) {
    return static_cast<std::int16_t>(geophone + half.rowShift);
}

std::int16_t columnOf(const ReviewHalf& half, std::int16_t leftHalfColumn) {
    return static_cast<std::int16_t>(leftHalfColumn + half.offset);
}

void drawHalf(Console& console, const PickTable& picks, const ReviewHalf& half) {
    console.setCursor(headingRow, columnOf(half, 1));
    console.setColour(half.headingColours);
    console.printText(reviewHeading, LineEnd::yes);
    console.setColour(normalColours);
    for (std::int16_t geophone = half.firstGeophone; geophone <= half.lastGeophone; ++geophone) {
        for (const ReviewField& field : reviewFields) {
            console.setCursor(rowOf(half, geophone), columnOf(half, field.valueColumn));
            console.printNumber(pickValue(picks, field.column, geophone), LineEnd::yes);
        }
    }
}

bool isGeophone(std::int16_t geophone, std::int16_t last) {
    return geophone >= 1 && geophone <= last;
}

// Asks until the answer names a geophone that may be corrected; with no rows in use the first
// such answer decides how many rows there are.
std::int16_t chooseGeophone(Console& console, PickTable& picks) {
    for (;;) {
        console.setCursor(questionRow, 1);
        console.printText(geophoneQuestion, LineEnd::yes);
        console.setCursor(questionRow, geophoneAnswerColumn);
        const std::string text = console.readLine();
        if (text.empty()) continue;
        const std::int16_t geophone = roundToInt16(readTypedNumber(text));
        if (picks.pickCount == 0) {
            if (!isGeophone(geophone, maxPickRows)) continue;
            picks.pickCount = geophone;
        }
        if (isGeophone(geophone, picks.pickCount)) return geophone;
    }
}

// All three values are typed anew, each where the first digit of the old one stood.
void retypeRow(Console& console, PickTable& picks, std::int16_t geophone) {
    const ReviewHalf& half = halfOf(geophone);
    const std::int16_t row = rowOf(half, geophone);
    console.setCursor(row, columnOf(half, 1));
    console.printText(std::string(rowBlankWidth, ' '), LineEnd::yes);
    for (const ReviewField& field : reviewFields) {
        console.setCursor(row, columnOf(half, static_cast<std::int16_t>(field.valueColumn + 1)));
        pickValue(picks, field.column, geophone) = readTypedNumber(console.readLine());
    }
    console.setCursor(questionRow, 1);
    console.printText(std::string(geophoneQuestionBlankWidth, ' '), LineEnd::yes);
}

SaveChoice askSave(Console& console) {
    if (askYesNo(console, questionRow, 1, saveQuestion) == Answer::no) return SaveChoice::dontSave;
    console.setCursor(questionRow, 1);
    console.printText(std::string(saveQuestionBlankWidth, ' '), LineEnd::yes);
    return SaveChoice::save;
}

}  // namespace

SaveChoice reviewPicks(Console& console, PickTable& picks) {
    console.clearScreen();
    for (const ReviewHalf& half : reviewHalves) drawHalf(console, picks, half);
    while (askYesNo(console, correctnessRow, 1, correctnessQuestion) == Answer::no)
        retypeRow(console, picks, chooseGeophone(console, picks));
    return askSave(console);
}

}  // namespace quentaro
