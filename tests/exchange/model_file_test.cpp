// The model file: the keys over the start values, the editors' rules for stored values, the
// faults with their lines, and the round trip of every value bit for bit.
#include "exchange/model_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "exchange/model_file_store.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

// The lists in the text start at the first layer, while the arrays they fill start at index 1.
// Shorter lists leave zeros behind them, and without a geometry key the optional stays empty for
// the caller to decide.
TEST(ModelFile, TheExampleFileGivesTheMenuItsValues) {
    const ModelFile file = parseModelFile(
        "units = \"m\"\n"
        "spacing = 10.0             # geophone spacing\n"
        "geophones = 24\n"
        "velocities = [0.5, 1.5, 3.0]\n"
        "thickness_a = [5.0, 15.0]\n"
        "thickness_b = [8.0, 10.0]\n");
    const ModelParameters& p = file.parameters;
    EXPECT_EQ(p.unitsLabel, "m");
    EXPECT_EQ(p.geophoneSpacing, 10.0f);
    EXPECT_EQ(p.geophoneCount, 24.0f);
    // The text has no key for the toggle, yet it must hold 0.1 once 24 geophones are read.
    EXPECT_EQ(p.countToggle, 0.1f);
    // Index 0 is no layer and stays 0. The three velocities land at 1 to 3, and index 4 is 0 for
    // want of a fourth.
    EXPECT_EQ(p.layerVelocity, (std::array<float, 5>{0.0f, 0.5f, 1.5f, 3.0f, 0.0f}));
    EXPECT_EQ(p.layerThickness[1][endA], 5.0f);
    EXPECT_EQ(p.layerThickness[2][endA], 15.0f);
    EXPECT_EQ(p.layerThickness[3][endA], 0.0f);
    EXPECT_EQ(p.layerThickness[1][endB], 8.0f);
    EXPECT_EQ(p.layerThickness[2][endB], 10.0f);
    EXPECT_FALSE(file.geometry.has_value());
}

// A key that is absent leaves the start value alone, but a list that is present replaces the whole
// list: the single velocity 0.8 also clears the 2, 3 and 4 that the start values held for the
// layers below.
TEST(ModelFile, MissingKeysKeepTheStartValuesAndShortListsEndInZeros) {
    ModelParameters start;
    start.unitsLabel = "ft";
    start.layerVelocity = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f};
    start.layerThickness[3][endB] = 7.0f;
    const ModelFile file = parseModelFile("velocities = [0.8]\ngeometry = \"exact\"\n", start);
    EXPECT_EQ(file.parameters.unitsLabel, "ft");
    // Neither the text nor the changed start values set the count, so this is the default of
    // ModelParameters.
    EXPECT_EQ(file.parameters.geophoneCount, 12.0f);
    EXPECT_EQ(file.parameters.layerVelocity, (std::array<float, 5>{0.0f, 0.8f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(file.parameters.layerThickness[3][endB], 7.0f);
    EXPECT_EQ(file.geometry, Geometry::exact);
    // A UTF-8 byte order mark before the first key is skipped, although non-ASCII characters
    // outside comments are refused elsewhere.
    EXPECT_EQ(parseModelFile("\xEF\xBB\xBFspacing = 5\n").parameters.geophoneSpacing, 5.0f);
}

// Signs are dropped, so -5 is stored as 5. A spacing of 0 gives 10, whereas a velocity or
// thickness of 0 is kept as 0.
TEST(ModelFile, ValuesAreStoredAsTheEditorsStoreThem) {
    struct Case {
        std::string text;
        float spacing;
        float velocity;
        float thickness;
    };
    const Case cases[] = {
        {"spacing = -5\nvelocities = [-1.5]\nthickness_a = [-2]", 5.0f, 1.5f, 2.0f},
        {"spacing = 0\nvelocities = [0]\nthickness_a = [0.0]", 10.0f, 0.0f, 0.0f},
        {"spacing = 2.5\nvelocities = [3]\nthickness_a = [1e-3]", 2.5f, 3.0f, 0.001f},
    };
    for (const Case& c : cases) {
        const ModelParameters p = parseModelFile(c.text).parameters;
        EXPECT_EQ(p.geophoneSpacing, c.spacing) << c.text;
        EXPECT_EQ(p.layerVelocity[1], c.velocity) << c.text;
        EXPECT_EQ(p.layerThickness[1][endA], c.thickness) << c.text;
    }
}

// Faults are thrown as ModelFileError, with the line kept apart from the message. For a list
// spread over several lines the line is that of the bad element, not of its key: the text "x" on
// the second line of velocities gives 2.
TEST(ModelFile, FaultsNameTheirLine) {
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    // Dropping the sign does not rescue a value: -nan and -inf are refused as nan and an overflow
    // are. A quote inside a comment opens no text, and a '#' inside a text opens no comment, so
    // the non-ASCII characters in the last two cases still count as standing outside a comment.
    const Case cases[] = {
        {"units = \"m\"\ngeophones = 16\n", 2, "geophones must be 12 or 24, not 16"},
        {"velocities = [1, 2, 3, 4, 5]\n", 1, "velocities: at most 4 layers"},
        {"\n\nthickness_b = [1, 2, 3, 4]\n", 3, "thickness_b: at most 3 layers have a thickness"},
        {"spacing = \"ten\"\n", 1, "spacing must be a number"},
        {"velocities = 1.5\n", 1, "velocities must be a list of numbers"},
        {"velocities = [1.0,\n  \"x\"]\n", 2, "velocities must be a number"},
        {"spacing = 1e39\n", 1, "spacing is beyond the range of single precision"},
        {"spacing = nan\n", 1, "spacing is not a number"},
        {"velocities = [-nan]\n", 1, "velocities is not a number"},
        {"spacing = -inf\n", 1, "spacing is beyond the range of single precision"},
        // Halfway between the largest float and the next power of two rounds to infinity.
        {"spacing = 3.4028235677973366e38\n", 1, "spacing is beyond the range of single precision"},
        {"thickness_a = [3.4028236e38]\n", 1,
         "thickness_a is beyond the range of single precision"},
        {"[\"\\u001b]0;x\\u0007\"]\n", 1, "unknown key '\\x1b]0;x\\x07'"},
        {"units = 3\n", 1, "units must be a text"},
        {"units = \"a\\tb\"\n", 1, "units may hold only printable ASCII characters"},
        {"geometry = \"bent\"\n", 1, "geometry must be \"classic\" or \"exact\""},
        {"# comment\nspeed = 3\n", 2, "unknown key 'speed'"},
        {"[layers]\n", 1, "unknown key 'layers'"},
        // The fuzzer's finds: U+FE7F or U+02D0 after a bare key sent the parser past its table.
        {"units = \"m\"\nsp\xEF\xB9\xBF = 10.0\n", 2,
         "only ASCII characters may stand outside a comment"},
        {"spacing = \xCB\x90 3\n", 1, "only ASCII characters may stand outside a comment"},
        {"# a \"quoted # comment\nunits = \"\xC2\xB5m\"\n", 2,
         "only ASCII characters may stand outside a comment"},
        {"units = \"\"\"\nm # \xC3\xA9\"\"\"\n", 2,
         "only ASCII characters may stand outside a comment"},
    };
    for (const Case& c : cases) {
        try {
            parseModelFile(c.text);
            // Reached when the parser accepts the text. The failure is recorded without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "no fault for " << c.text;
        } catch (const ModelFileError& error) {
            EXPECT_EQ(error.line(), c.line) << c.text;
            EXPECT_EQ(std::string(error.what()), c.message) << c.text;
        }
    }
}

// Whatever rounds to a finite float is that float, the largest one's shortest text included.
TEST(ModelFile, ValuesThatRoundToAFloatAreThatFloat) {
    // 3.40282356e38 lies just below the halfway point to the next power of two and rounds down to
    // the largest float. 1e-46 is less than half the smallest denormal, about 1.4e-45, and becomes
    // 0 instead of a fault. The negative text loses its sign as any stored velocity does.
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"3.4028235e+38", std::numeric_limits<float>::max()},
        {"3.40282356e38", std::numeric_limits<float>::max()},
        {"-3.4028235e38", std::numeric_limits<float>::max()},
        {"1e-46", 0.0f},
        {"1.4e-45", std::numeric_limits<float>::denorm_min()},
    };
    for (const auto& c : cases) {
        const ModelFile file = parseModelFile(std::string("velocities = [") + c.text + "]\n");
        EXPECT_EQ(file.parameters.layerVelocity[1], c.value) << c.text;
    }
}

TEST(ModelFile, ATomlSyntaxErrorGivesItsLine) {
    try {
        parseModelFile("units = \"m\"\nspacing = = 3\n");
        ADD_FAILURE() << "no fault";
    } catch (const ModelFileError& error) {
        // The line is fixed exactly, while the wording of a syntax error is left open as long as
        // there is some.
        EXPECT_EQ(error.line(), 2);
        EXPECT_FALSE(std::string(error.what()).empty());
    }
}

// A comment may say anything in any script; a '#' inside a text starts none, and an escaped
// quote does not end its text.
TEST(ModelFile, CommentsMayHoldAnyCharacter) {
    // The units text holds both a '#' and an escaped quote. If the escaped quote ended the text,
    // the real closing quote would open another one, the micro sign would then lie inside a text,
    // and the file would be refused.
    const ModelFile file = parseModelFile(
        "# Schichtdicke f\xC3\xBCr \xEF\xB9\xBF\nunits = \"m#\\\"\" # \xC2\xB5s\n"
        "geometry = 'exact' # \xCB\x90\n");
    EXPECT_EQ(file.parameters.unitsLabel, "m#\"");
    EXPECT_EQ(file.geometry, Geometry::exact);
}

// Writing and reading back must lose nothing, so the values are ones that a fixed number of
// decimals would damage: thirds, a neighbour of 1.5, a very small and a very large number. The
// units hold quotes and a backslash, which the writer has to escape.
TEST(ModelFile, EveryValueComesBackBitForBit) {
    ModelParameters p;
    p.unitsLabel = "m \"wet\" \\ sand";
    p.geophoneSpacing = 0.1f;
    setGeophoneCount(p, 24.0f);
    // The 0 at layer 3 lies between two set layers. The writer must keep it in the list, or 1e30
    // would come back as layer 3.
    p.layerVelocity = {0.0f, 0.3333333f, std::nextafter(1.5f, 2.0f), 0.0f, 1e30f};
    p.layerThickness[1] = {1.0f / 3.0f, 7e-8f};
    p.layerThickness[3] = {0.0f, 123456.7f};
    const std::string text = modelFileText(p, Geometry::classic);
    const ModelFile back = parseModelFile(text);
    EXPECT_EQ(back.parameters.unitsLabel, p.unitsLabel);
    EXPECT_EQ(back.parameters.geophoneSpacing, p.geophoneSpacing);
    EXPECT_EQ(back.parameters.geophoneCount, p.geophoneCount);
    EXPECT_EQ(back.parameters.countToggle, p.countToggle);
    // The bits are compared because == takes 0 and -0 for equal.
    for (std::size_t layer = 1; layer <= 4; ++layer)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.parameters.layerVelocity[layer]),
                  std::bit_cast<std::uint32_t>(p.layerVelocity[layer]))
            << layer;
    EXPECT_EQ(back.parameters.layerThickness, p.layerThickness);
    EXPECT_EQ(back.geometry, Geometry::classic);
    // The list leaves out index 0 and gives floats in a short form that still reads back exactly:
    // the float after 1.5 is about 1.50000012 and is written 1.5000001.
    EXPECT_NE(text.find("velocities = [0.3333333, 1.5000001, 0, 1e+30]"), std::string::npos)
        << text;
}

TEST(ModelFileStore, ASaveReplacesTheFileAndLeavesNothingElse) {
    testing::TemporaryDirectory directory;
    const std::string path = (directory.path() / "site.toml").string();
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the save replaces it.
    std::ofstream(path) << "old";
    ModelParameters p;
    p.layerVelocity[1] = 2.0f;
    saveModelFile(path, p, std::nullopt);
    EXPECT_EQ(readModelFile(path).parameters.layerVelocity[1], 2.0f);
    // Counts the directory's entries. A second file left beside the saved one would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// The store turns a parser's fault into a FileError whose text is the path, the line and the
// parser's message. A missing file, a directory given as a file and a save into a directory that
// does not exist raise the same type, so a caller needs one handler.
TEST(ModelFileStore, FaultsCarryTheFileName) {
    testing::TemporaryDirectory directory;
    const std::string path = (directory.path() / "bad.toml").string();
    std::ofstream(path) << "units = \"m\"\ngeophones = 13\n";
    try {
        readModelFile(path);
        ADD_FAILURE() << "no fault";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), path + " line 2: geophones must be 12 or 24, not 13");
    }
    EXPECT_THROW(readModelFile((directory.path() / "none.toml").string()), FileError);
    EXPECT_THROW(readModelFile(directory.path().string()), FileError);
    EXPECT_THROW(saveModelFile((directory.path() / "no" / "x.toml").string(), {}, std::nullopt),
                 FileError);
}

}  // namespace
}  // namespace quentaro
