// Displays saved as SVG: one shape per recorded element in the order drawn, at the places the
// 640 x 480 proportions give, in a well-formed document with escaped text; and the files
// of a run each holding its own display only (their numbering is tested with the PNG files').
#include "plot/plot_svg.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "plot/model_display.h"
#include "plot_test_support.h"
#include "record_test_support.h"
#include "support/scenario.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

namespace fs = std::filesystem;
using testing::fileText;
using testing::TemporaryDirectory;

using testing::DisplayConsole;
using testing::XmlElement;
using testing::XmlReader;

// What one recorded element must look like in the drawing: its tag, its attributes (numbers as
// numbers) and, for a text, its characters.
struct ExpectedShape {
    // Numbers are compared with a tolerance and words exactly. A set textXs marks a text and turns
    // on the checks of its x list, its blanks and its characters.
    std::string name;
    std::vector<std::pair<std::string, double>> numbers;
    std::vector<std::pair<std::string, std::string>> words;
    std::optional<std::vector<double>> textXs = std::nullopt;
    std::string text = {};
};

// Screen pixel (x, y) covers x to x + 1 across and 2.4 y to 2.4 (y + 1) down.
std::vector<ExpectedShape> expectedShapes(const DrawnElement& element) {
    // A line or an ellipse gives one shape; a text gives two, its black box and then the
    // characters, so shapes and recorded elements do not share an index.
    if (const auto* line = std::get_if<DrawnLine>(&element.shape)) {
        const std::string colour = line->colour != 0 ? "white" : "black";
        // A line of no length would not show in SVG with the default line ends, so a single pixel
        // is expected as a filled rectangle of 1 x 2.4.
        if (line->from == line->to)
            return {
                {"rect",
                 {{"x", line->from.x}, {"y", 2.4 * line->from.y}, {"width", 1}, {"height", 2.4}},
                 {{"fill", colour}}}};
        // Ends lie at pixel centres: screen pixel (10, 100) becomes x 10.5 and y 2.4 * 100.5 =
        // 241.2.
        return {{"line",
                 {{"x1", line->from.x + 0.5},
                  {"y1", 2.4 * (line->from.y + 0.5)},
                  {"x2", line->to.x + 0.5},
                  {"y2", 2.4 * (line->to.y + 0.5)}},
                 {{"stroke", colour}}}};
    }
    // Only the vertical radius is stretched by 2.4, as only the rows are. No words are listed, so
    // its colours are not checked here.
    if (const auto* ellipse = std::get_if<DrawnEllipse>(&element.shape))
        return {{"ellipse",
                 {{"cx", ellipse->centre.x + 0.5},
                  {"cy", 2.4 * (ellipse->centre.y + 0.5)},
                  {"rx", ellipse->horizontalRadius},
                  {"ry", 2.4 * ellipse->verticalRadius}},
                 {}}};
    const auto& text = std::get<DrawnText>(element.shape);
    // Text rows and columns count from 1 and a cell is 8 x 8 screen pixels: column 10 starts at
    // 72. Each character gets its own x, so the places do not depend on the viewer's font.
    const double left = 8.0 * (text.column - 1);
    std::vector<double> xs;
    for (std::size_t at = 0; at < text.text.size(); ++at)
        xs.push_back(left + 8.0 * static_cast<double>(at));
    // The box comes first because a character cell replaces what lay under it. For row 5 the box
    // starts at 19.2 * 4 = 76.8 and the text stands at 2.4 * 39 = 93.6.
    return {{"rect",
             {{"x", left},
              {"y", 19.2 * (text.row - 1)},
              {"width", 8.0 * static_cast<double>(text.text.size())},
              {"height", 19.2}},
             {{"fill", "black"}}},
            // Standing on the cell's bottom pixel row, as the screen's glyphs do.
            {"text", {{"y", 2.4 * (8 * text.row - 1)}}, {{"fill", "white"}}, xs, text.text}};
}

// Reads numbers separated by blanks, such as "72 80 88"; an empty list gives none. Anything that
// is not a number makes stod throw, which fails the test.
std::vector<double> numbersIn(const std::string& list) {
    std::vector<double> numbers;
    std::size_t at = 0;
    while (at < list.size()) {
        std::size_t used = 0;
        numbers.push_back(std::stod(list.substr(at), &used));
        // Blanks after a number are skipped as well, so that a trailing one ends the loop instead
        // of leaving stod a string without a number.
        at += used;
        while (at < list.size() && list[at] == ' ') ++at;
    }
    return numbers;
}

// Checks only what is listed in expected; further attributes on the element are ignored. A fatal
// check leaves this function but not its caller, so the shapes after a wrong one are still
// compared.
void expectShape(const XmlElement& actual, const ExpectedShape& expected, const std::string& at) {
    ASSERT_EQ(actual.name, expected.name) << at;
    for (const auto& [key, value] : expected.numbers) {
        ASSERT_TRUE(actual.attributes.contains(key)) << at << ": no " << key;
        // Products with 2.4 are not exact in binary, hence the tolerance.
        EXPECT_NEAR(std::stod(actual.attributes.at(key)), value, 1e-9) << at << ": " << key;
    }
    for (const auto& [key, value] : expected.words) {
        ASSERT_TRUE(actual.attributes.contains(key)) << at << ": no " << key;
        EXPECT_EQ(actual.attributes.at(key), value) << at << ": " << key;
    }
    // These x values are multiples of 8 and exact in a double, so they can be compared without a
    // tolerance. Without xml:space the leading blank of a text such as " 2.0" could be dropped by
    // a viewer.
    if (expected.textXs) {
        EXPECT_EQ(numbersIn(actual.attributes.at("x")), *expected.textXs) << at;
        EXPECT_EQ(actual.attributes.at("xml:space"), "preserve") << at;
        EXPECT_EQ(actual.text, expected.text) << at;
    }
}

// The children of the drawing group, which hold the shapes.
std::vector<XmlElement> shapesIn(const XmlReader& reader) {
    std::vector<XmlElement> shapes;
    // The root has depth 0, the background and the group have depth 1. The elements are copied, so
    // the result outlives a temporary reader.
    for (const XmlElement& element : reader.elements())
        if (element.depth == 2) shapes.push_back(element);
    return shapes;
}

// Checks the fixed head of the document first (root, background, group), then walks the record and
// the shapes side by side. Both directions are covered: a missing shape stops the walk, a surplus
// one fails the last check.
void expectDrawingOfRecord(const std::string& svg, const std::vector<DrawnElement>& recorded,
                           const std::string& what) {
    const XmlReader reader(svg);
    ASSERT_EQ(reader.error(), "") << what;
    const std::vector<XmlElement>& all = reader.elements();
    // Guards all[0] to all[2] below.
    ASSERT_GE(all.size(), 3u) << what;
    EXPECT_EQ(all[0].name, "svg");
    EXPECT_EQ(all[0].attributes.at("viewBox"), "0 0 640 480");
    EXPECT_EQ(all[0].attributes.at("xmlns"), "http://www.w3.org/2000/svg");
    expectShape(
        all[1],
        {"rect", {{"x", 0}, {"y", 0}, {"width", 640}, {"height", 480}}, {{"fill", "black"}}},
        what + ", background");
    EXPECT_EQ(all[2].name, "g");
    EXPECT_EQ(all[2].attributes.at("font-family"), "monospace");
    const std::vector<XmlElement> shapes = shapesIn(reader);
    // A separate position, because a text element uses up two shapes while index moves by one.
    std::size_t next = 0;
    for (std::size_t index = 0; index < recorded.size(); ++index) {
        for (const ExpectedShape& expected : expectedShapes(recorded[index])) {
            const std::string at = what + ", element " + std::to_string(index);
            ASSERT_LT(next, shapes.size()) << at << ": the drawing ends early";
            expectShape(shapes[next++], expected, at);
        }
    }
    EXPECT_EQ(next, shapes.size()) << what << ": shapes beyond the record";
}

// The recorded elements and the SVG text made from them at the same moment.
struct Recorded {
    std::vector<DrawnElement> elements;
    std::string svg;
};

// The record is attached before the display is drawn, so it sees every element from the first on.
// If the callback were not called both parts would stay empty, and the reader would find no
// drawing.
Recorded recordedDisplay(ProgramState& state) {
    DisplayConsole c;
    DrawingRecord record(c.console.graphics());
    Recorded recorded;
    // Both are taken inside the callback, while the finished display is still up; whatever the
    // console draws afterwards stays out.
    showModelDisplay(c.console, state, [&](const Console&) {
        recorded.elements = record.elements();
        recorded.svg = plotSvgText(record);
    });
    return recorded;
}

std::size_t count(const std::vector<XmlElement>& shapes, const std::string& name) {
    return static_cast<std::size_t>(std::count_if(
        shapes.begin(), shapes.end(), [&](const XmlElement& e) { return e.name == name; }));
}

// Forward picks at 0, 50 and 100 (and one beyond the spread, skipped), reverse picks at 30 and 80.
void addSomePicks(ProgramState& state) {
    // Distance, forward time, reverse time; a time of 0 stands for no pick in that direction.
    const float picks[][3] = {{0.0f, 10.0f, 0.0f},  {30.0f, 0.0f, 50.0f},  {50.0f, 40.0f, 0.0f},
                              {80.0f, 0.0f, 30.0f}, {100.0f, 60.0f, 0.0f}, {120.0f, 40.0f, 0.0f}};
    for (std::size_t row = 1; row <= 6; ++row) {
        // Pick rows are filled from 1, the table above from 0.
        state.picks.rows[row].distance = picks[row - 1][0];
        state.picks.rows[row].forwardTime = picks[row - 1][1];
        state.picks.rows[row].reverseTime = picks[row - 1][2];
    }
    state.picks.pickCount = 6;
}

// The two-layer example: the distance axis twice and the time axes at both ends (4 lines), 12
// distance ticks of two strokes (24), 3 time ticks of two strokes at end A (6) and of one at end
// B, whose outer stroke the window's edge cuts to a pixel (3), and the 4 model lines: 41 lines.
// Texts: the message, 6 distance and 2 time labels, 2 "SP", the units, 15 caption characters,
// the reciprocal time, the legend and its 7 values: 36. Each pick adds a circle, or a cross of
// two lines.
TEST(PlotSvg, OneDisplayHasOneShapePerElementDrawnInTheOrderDrawn) {
    struct Case {
        const char* what;
        bool withPicks;
        std::size_t lines;
        std::size_t ellipses;
    };
    // With picks, the three forward ones within the spread add 3 ellipses and the two reverse ones
    // add 2 * 2 lines: 41 + 4 = 45. The pick at 120 adds nothing.
    const Case cases[] = {{"two layers", false, 41, 0}, {"two layers with picks", true, 45, 3}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Made anew for each case, so the picks of one cannot reach the other.
        ProgramState state = testing::twoLayerState();
        state.parameters.unitsLabel = "metres";
        if (each.withPicks) addSomePicks(state);
        const Recorded recorded = recordedDisplay(state);
        expectDrawingOfRecord(recorded.svg, recorded.elements, each.what);

        const std::vector<XmlElement> shapes = shapesIn(XmlReader(recorded.svg));
        // Strokes cut to one pixel are drawn as rectangles and so are not among these lines.
        EXPECT_EQ(count(shapes, "line"), each.lines);
        EXPECT_EQ(count(shapes, "ellipse"), each.ellipses);
        // The same for both cases, as picks add no text: 1 + 6 + 2 + 2 + 1 + 15 + 1 + 1 + 7 = 36.
        EXPECT_EQ(count(shapes, "text"), 36u);
        // The model lines come after the caption's last letter and before the reciprocal time.
        const auto textAt = [&](const std::string& text, std::size_t from) {
            return std::find_if(
                       shapes.begin() + static_cast<long>(from), shapes.end(),
                       [&](const XmlElement& e) { return e.name == "text" && e.text == text; }) -
                   shapes.begin();
        };
        // The caption is drawn letter by letter, one text each, so its ends are found as the first
        // "d" and the first "s" from there on.
        const auto caption = textAt("d", 0);
        const auto captionEnd = textAt("s", static_cast<std::size_t>(caption));
        const auto reciprocal = textAt(" 72.3", 0);
        // The order must hold before the two positions can serve as a range for count_if.
        ASSERT_LT(captionEnd, reciprocal);
        EXPECT_EQ(std::count_if(shapes.begin() + captionEnd, shapes.begin() + reciprocal,
                                [](const XmlElement& e) { return e.name == "line"; }),
                  4);
        // The message at the top is drawn first: its box, then its text.
        EXPECT_EQ(shapes.front().name, "rect");
        EXPECT_EQ(shapes[1].text, "** Hit any key to return to menu **");
        EXPECT_EQ(shapes.back().text, " 0.0") << "V4b comes last";
    }
}

// The other tests rely on the reader's error to show that a drawing is well formed, so a reader
// that let broken documents pass would make them worthless.
TEST(PlotSvg, TheXmlReaderOfTheseTestsRefusesBrokenDocuments) {
    // In order: crossed tags, a repeated attribute, a bare ampersand, two roots, a bare < in text,
    // an entity XML does not define, tags left open, and a < in an attribute value.
    const char* broken[] = {
        "<svg><g></svg>",
        "<svg a=\"1\" a=\"2\"/>",
        "<svg>a & b</svg>",
        "<svg>x</svg><svg/>",
        "<svg><text>a<b</text></svg>",
        "<svg>a &nbsp; b</svg>",
        "<svg><g>",
        "<svg a=\"x<y\"/>",
    };
    for (const char* document : broken) EXPECT_NE(XmlReader(document).error(), "") << document;
    // The counterpart: a declaration, predefined entities, a character reference and a final line
    // break must all be accepted.
    EXPECT_EQ(
        XmlReader("<?xml version=\"1.0\"?>\n<svg a=\"&amp;\"><t>&lt; &#x25A1;</t></svg>\n").error(),
        "");
}

TEST(PlotSvg, XmllintAcceptsTheDrawingWhereItIsInstalled) {
    if (!fs::exists("/usr/bin/xmllint")) GTEST_SKIP() << "xmllint is not installed";
    TemporaryDirectory directory;
    ProgramState state = testing::twoLayerState();
    // Holds all five characters that XML has predefined entities for.
    state.parameters.unitsLabel = "<a & \"b\" 'c'>";
    addSomePicks(state);
    const std::string path = directory.file("display.svg");
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // xmllint opens it.
    std::ofstream(path, std::ios::binary) << recordedDisplay(state).svg;
    const std::string command = "/usr/bin/xmllint --noout '" + path + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << fileText(path);
}

TEST(PlotSvg, TextsAreEscapedKeepTheirBlanksAndShowABoxForOtherCharacters) {
    ProgramState state = testing::twoLayerState();
    state.parameters.unitsLabel = "<a & \"b\" 'c'>";
    const Recorded recorded = recordedDisplay(state);
    // The leading > and the closing tag pin the label down as the whole content of one text
    // element.
    EXPECT_NE(recorded.svg.find(">&lt;a &amp; &quot;b&quot; &apos;c&apos;&gt;</text>"),
              std::string::npos);
    // The reader turns the entities back, so the texts are compared with the characters as drawn.
    expectDrawingOfRecord(recorded.svg, recorded.elements, "escaped units");

    GraphicsScreen screen;
    DrawingRecord record(screen);
    // Three neighbouring cells: a blank, a control character and a byte outside ASCII.
    screen.drawCharacter(5, 10, ' ');
    screen.drawCharacter(5, 11, '\x01');
    screen.drawCharacter(5, 12, '\xE9');
    const XmlReader reader(plotSvgText(record));
    ASSERT_EQ(reader.error(), "");
    const std::vector<XmlElement> shapes = shapesIn(reader);
    // One box and one text: the three characters drawn side by side are joined into one element.
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1].text, " \u25A1\u25A1");
    // Column 10 starts at 8 * 9 = 72. Each box sign takes one cell, though it is several bytes
    // long in UTF-8.
    EXPECT_EQ(numbersIn(shapes[1].attributes.at("x")), (std::vector<double>{72, 80, 88}));
}

TEST(PlotSvg, APartOfAShapeCutByAScrollIsClippedToItsRows) {
    GraphicsScreen screen;
    DrawingRecord record(screen);
    // The line runs from row 100 to row 195, across the boundary at row 192 below which the scroll
    // moves nothing. It is thus torn into two parts that no single line can show.
    screen.drawLine({10, 100}, {30, 195}, 1);
    screen.scrollTextRowsUp();
    const XmlReader reader(plotSvgText(record));
    ASSERT_EQ(reader.error(), "");
    std::vector<std::pair<double, double>> clips;  // top and height of each clip
    std::vector<std::string> clipIds;
    std::vector<std::string> clipped;
    const auto& all = reader.elements();
    for (std::size_t at = 0; at < all.size(); ++at) {
        if (all[at].name == "clipPath") {
            // Written in the form in which a group refers to the clip, so that the two lists can
            // be compared directly.
            clipIds.push_back("url(#" + all[at].attributes.at("id") + ")");
            // Elements are listed in document order, so the one after a clipPath is its first
            // child, the clipping rectangle.
            clips.emplace_back(std::stod(all[at + 1].attributes.at("y")),
                               std::stod(all[at + 1].attributes.at("height")));
        }
        if (all[at].name == "g" && all[at].attributes.contains("clip-path")) {
            clipped.push_back(all[at].attributes.at("clip-path"));
            // Each part is a line inside a clipped group; the depth shows that it is the group's
            // child and not its neighbour.
            ASSERT_EQ(all[at + 1].name, "line");
            EXPECT_EQ(all[at + 1].depth, all[at].depth + 1);
        }
    }
    // Each clip is used exactly once, in the order defined.
    EXPECT_EQ(clipped, clipIds);
    ASSERT_EQ(clips.size(), 2u);
    // Rows 100 to 191 moved up to 92 to 183; rows 192 to 195 stayed.
    EXPECT_NEAR(clips[0].first, 2.4 * 92, 1e-9);
    // The height equals the top by chance of the numbers: rows 92 to 183 are 92 rows, 2.4 * 92 =
    // 220.8.
    EXPECT_NEAR(clips[0].second, 2.4 * 92, 1e-9);
    EXPECT_NEAR(clips[1].first, 2.4 * 192, 1e-9);
    // The four rows 192 to 195 give 9.6.
    EXPECT_NEAR(clips[1].second, 2.4 * 4, 1e-9);
}

// The first v entry sets the second velocity to 2, the later one to 3; the checks on " 2.0" and "
// 3.0" below depend on these values.
constexpr const char* twoDisplaysKeys =
    "n"
    "v1\r2\r\r\r"
    "t10\r10\r\r\r\r\r"
    "d"
    "x"
    "v\r3\r\r\r"
    "d"
    "\r";

// Takes texts at any depth and does not look at the reader's error, so the document should be
// checked first.
std::vector<std::string> textsIn(const std::string& svg) {
    std::vector<std::string> texts;
    const XmlReader reader(svg);
    for (const XmlElement& element : reader.elements())
        if (element.name == "text") texts.push_back(element.text);
    return texts;
}

// Wired as the program wires it: the record follows the console's graphics screen for the whole
// run, and every display drawn is saved.
TEST(SvgPlotFiles, TwoDisplaysGiveTwoFilesEachWithItsOwnDisplayOnly) {
    TemporaryDirectory directory;
    testing::Scenario run(twoDisplaysKeys);
    // Must be attached before the run starts, or the first drawings would be missing from it.
    DrawingRecord record(run.console().graphics());
    // Both kinds save to one directory but number by their own extension, so each starts at 001.
    SvgPlotFiles svgs(directory.path());
    PlotFiles pngs(directory.path());
    std::vector<std::vector<DrawnElement>> shown;
    std::vector<bool> saved;
    run.session().displayDrawn = [&](const Console& console) {
        // Copied at each display, because the record goes on changing and the files are compared
        // after the run.
        shown.push_back(record.elements());
        saved.push_back(svgs.save(record));
        saved.push_back(pngs.save(console.graphics()));
    };
    run.run();
    ASSERT_EQ(shown.size(), 2u);
    // Two results for each display, SVG first and then PNG.
    EXPECT_EQ(saved, (std::vector<bool>{true, true, true, true}));
    for (const char* name : {"plot-001.svg", "plot-002.svg", "plot-001.png", "plot-002.png"})
        EXPECT_TRUE(fs::exists(directory.file(name))) << name;
    EXPECT_FALSE(fs::exists(directory.file("plot-003.svg")));
    EXPECT_EQ(svgs.lastSaved(), directory.file("plot-002.svg"));

    const std::string first = fileText(directory.file("plot-001.svg"));
    const std::string second = fileText(directory.file("plot-002.svg"));
    expectDrawingOfRecord(first, shown[0], "first display");
    expectDrawingOfRecord(second, shown[1], "second display");
    const std::vector<std::string> firstTexts = textsIn(first);
    const std::vector<std::string> secondTexts = textsIn(second);
    EXPECT_EQ(std::count(firstTexts.begin(), firstTexts.end(), " 2.0"), 2) << "V2a and V2b";
    // No " 2.0" may be left: the second file would contain it if the record still held the first
    // display.
    EXPECT_EQ(std::count(secondTexts.begin(), secondTexts.end(), " 2.0"), 0);
    EXPECT_EQ(std::count(secondTexts.begin(), secondTexts.end(), " 3.0"), 2);
    EXPECT_EQ(
        std::count(secondTexts.begin(), secondTexts.end(), "** Hit any key to return to menu **"),
        1);
}

}  // namespace
}  // namespace quentaro
