// The graphics screen through the front end on a pseudo-terminal: the probe at start-up and
// its replies, the picture sent over the cells in the chosen way (once per new picture), and
// its removal when the text screen comes back and on every way out.
#include <gtest/gtest.h>
#include <signal.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "term/image/image_test_support.h"
#include "term/image/kitty_image.h"
#include "term/image/terminal_probe.h"
#include "term/pseudo_terminal.h"

namespace quentaro {
namespace {

using testing::FrontEndSettings;
using testing::PtyRun;
using testing::PtyStep;
using testing::restoredWith;
using testing::visible;
using testing::image::GraphicsCommand;

constexpr std::string_view leaveFullScreen = "\x1b[?1049l";
// Every picture is drawn from the top left cell with the cursor saved.
const std::string pictureStart =
    "\x1b"
    "7\x1b[1;1H";

// Replies as terminals give them.
const std::string kittyAnswer = "\x1b_Gi=31;OK\x1b\\";
const std::string weztermVersion = "\x1bP>|WezTerm 20240203-110809-5046fc22\x1b\\";
const std::string cellSize8By16 = "\x1b[6;16;8t";
const std::string attributes = "\x1b[?62;22c";
const std::string attributesWithSixel = "\x1b[?62;4;22c";

const char* const itermPicture = "\x1b]1337;File=inline=1;";
const char* const sixelPicture = "\x1bP";
// xterm's clear, with which ncurses starts a repaint of every cell.
constexpr std::string_view clearScreen = "\x1b[H\x1b[2J";

// The last text of the probe, which the fake terminal waits for before it answers.
const std::string probeEnd = "\x1b[c";

struct SentPicture {
    std::size_t at = 0;
    std::map<std::string, std::string> keys;  // of its first chunk
    std::string payload;                      // base64, all chunks joined
};

// The kitty images transmitted and the deletes, each in the order sent.
struct KittyTraffic {
    std::vector<SentPicture> pictures;
    std::vector<GraphicsCommand> deletes;
};

KittyTraffic kittyTrafficIn(std::string_view output) {
    KittyTraffic traffic;
    bool open = false;
    for (const GraphicsCommand& command : testing::image::graphicsCommandsAmong(output)) {
        const auto action = command.keys.find("a");
        if (action != command.keys.end() && action->second == "d") {
            traffic.deletes.push_back(command);
        } else if (action != command.keys.end() && action->second == "T") {
            traffic.pictures.push_back({command.at, command.keys, command.payload});
            open = command.keys.at("m") == "1";
        } else if (action == command.keys.end() && open) {
            traffic.pictures.back().payload += command.payload;
            open = command.keys.at("m") == "1";
        }
    }
    return traffic;
}

// The picture's first chunk stands right after the cursor was taken to the top left; it shows
// the image over 80 x 25 cells and decodes to the scaled screen.
void expectPictureOf(const GraphicsScreen& screen, const SentPicture& picture,
                     std::string_view output, int pictureHeight) {
    EXPECT_EQ(output.substr(picture.at - pictureStart.size(), pictureStart.size()), pictureStart);
    EXPECT_EQ(picture.keys.at("c"), "80");
    EXPECT_EQ(picture.keys.at("r"), "25");
    const testing::image::DecodedImage image =
        testing::image::decodePng(testing::image::base64Decode(picture.payload));
    EXPECT_EQ(image.height, pictureHeight);
    testing::image::expectShowsScreen(image, screen, pictureHeight);
}

// The sample screen with a greeting in its characters, which the cells show as text.
GraphicsScreen greetingScreen() {
    GraphicsScreen screen = testing::image::sampleScreen(false);
    screen.drawCharacter(3, 5, 'H');
    screen.drawCharacter(3, 6, 'i');
    return screen;
}

void drawSample(Console& console) {
    console.graphicsMode();
    console.graphics() = greetingScreen();
}

// The sample shown until a key, in a terminal that gives `replies` to the start-up probe and
// then "x" once the sample's first screen is seen.
PtyRun showSampleAfterReplies(const std::string& replies, const FrontEndSettings& settings) {
    return testing::runFrontEnd(
        [](Console& console) {
            drawSample(console);
            console.readKey();
            return 0;
        },
        {{probeEnd, replies}, {"Hi", "x"}}, settings);
}

// Two key waits on one display, the text screen, the same display again, and the end on it.
int programShowingTheDisplayTwice(Console& console) {
    drawSample(console);
    console.readKey();
    console.readKey();
    console.textMode();
    console.printText("Back");
    console.readKey();
    drawSample(console);
    console.readKey();
    return 0;
}

TEST(TerminalGraphics, AForcedKittyPictureIsSentOncePerDisplayAndDeletedAfterIt) {
    FrontEndSettings settings;
    settings.graphics = GraphicsRequest::kitty;
    const PtyRun run = testing::runFrontEnd(
        programShowingTheDisplayTwice,
        {{probeEnd, cellSize8By16 + attributes}, {"m=0;", "xx"}, {"Back", "x"}, {"m=0;", "x"}},
        settings);
    EXPECT_EQ(run.exitCode, restoredWith(0));
    const KittyTraffic traffic = kittyTrafficIn(run.output);
    ASSERT_EQ(traffic.pictures.size(), 2U) << visible(run.output);
    ASSERT_EQ(traffic.deletes.size(), 2U) << visible(run.output);
    const GraphicsScreen sample = greetingScreen();
    for (const SentPicture& picture : traffic.pictures)
        expectPictureOf(sample, picture, run.output, 25 * 16);

    const std::size_t back = run.output.find("Back");
    const std::size_t left = run.output.rfind(leaveFullScreen);
    EXPECT_LT(traffic.pictures[0].at, traffic.deletes[0].at);
    EXPECT_LT(traffic.deletes[0].at, back) << "the text screen must come back without the picture";
    EXPECT_LT(back, traffic.pictures[1].at);
    EXPECT_LT(traffic.pictures[1].at, traffic.deletes[1].at);
    EXPECT_LT(traffic.deletes[1].at, left) << "the end must not leave the picture behind";
    for (const GraphicsCommand& deleted : traffic.deletes) {
        EXPECT_EQ(deleted.keys.at("d"), "I");
        EXPECT_EQ(deleted.keys.at("i"), traffic.pictures[0].keys.at("i"));
    }
}

int programEndingOnTheDisplay(Console& console, int howItEnds) {
    drawSample(console);
    console.readKey();
    if (howItEnds == 2) throw std::runtime_error("stop");
    return howItEnds;
}

// However the program ends on a display, the picture is deleted before full-screen mode is left.
TEST(TerminalGraphics, EveryWayOutDeletesThePicture) {
    const struct {
        const char* name;
        int howItEnds;  // the program's status, 2 for an exception
        int signal;     // sent while the display waits for a key, instead of a key
        int exitCode;
    } cases[] = {
        {"normal end", 0, 0, restoredWith(0)},
        {"error end", 1, 0, restoredWith(1)},
        {"exception", 2, 0, restoredWith(testing::exceptionPassedOn)},
        {"SIGTERM", 0, SIGTERM, -1},
        {"SIGHUP", 0, SIGHUP, -1},
    };
    for (const auto& c : cases) {
        FrontEndSettings settings;
        settings.graphics = GraphicsRequest::kitty;
        const PtyRun run = testing::runFrontEnd(
            [&](Console& console) { return programEndingOnTheDisplay(console, c.howItEnds); },
            {{probeEnd, attributes}, {"m=0;", "x", c.signal}}, settings);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(run.signal, c.signal) << c.name;
        const KittyTraffic traffic = kittyTrafficIn(run.output);
        ASSERT_EQ(traffic.pictures.size(), 1U) << c.name << " " << visible(run.output);
        ASSERT_EQ(traffic.deletes.size(), 1U) << c.name << " " << visible(run.output);
        EXPECT_LT(traffic.pictures[0].at, traffic.deletes[0].at) << c.name;
        EXPECT_LT(traffic.deletes[0].at, run.output.rfind(leaveFullScreen)) << c.name;
    }
}

// The iTerm2 and sixel pictures have no delete: the terminal is cleared and every cell painted
// again, when the text screen comes back and when a signal stops the program.
TEST(TerminalGraphics, PicturesWithoutADeleteAreClearedAway) {
    const struct {
        GraphicsRequest graphics;
        const char* picture;
    } ways[] = {{GraphicsRequest::iterm, itermPicture}, {GraphicsRequest::sixel, sixelPicture}};
    for (const auto& way : ways) {
        FrontEndSettings settings;
        settings.graphics = way.graphics;
        const PtyRun back = testing::runFrontEnd(
            programShowingTheDisplayTwice,
            {{probeEnd, cellSize8By16 + attributes}, {"Hi", "xx"}, {"Back", "x"}, {"Hi", "x"}},
            settings);
        const std::size_t picture = back.output.find(pictureStart + way.picture);
        ASSERT_NE(picture, std::string::npos) << way.picture << " " << visible(back.output);
        const std::size_t cleared = back.output.find(clearScreen, picture);
        EXPECT_LT(cleared, back.output.find("Back", picture)) << visible(back.output);

        const PtyRun stopped = testing::runFrontEnd(
            programShowingTheDisplayTwice,
            {{probeEnd, cellSize8By16 + attributes}, {pictureStart + way.picture, "", SIGTERM}},
            settings);
        EXPECT_EQ(stopped.signal, SIGTERM);
        const std::size_t shown = stopped.output.find(pictureStart + way.picture);
        ASSERT_NE(shown, std::string::npos) << way.picture << " " << visible(stopped.output);
        EXPECT_LT(stopped.output.find(clearScreen, shown), stopped.output.rfind(leaveFullScreen))
            << visible(stopped.output);
    }
}

// What the probe's replies choose, seen in what the display then sends.
TEST(TerminalGraphics, TheProbesRepliesChooseTheWay) {
    const struct {
        const char* terminal;
        std::string replies;
        const char* picture;  // the start of the picture, nullptr for the cells alone
    } cases[] = {
        {"kitty", kittyAnswer + cellSize8By16 + attributes, "\x1b_Ga=T,"},
        {"WezTerm", weztermVersion + cellSize8By16 + attributesWithSixel, itermPicture},
        {"xterm with sixel", cellSize8By16 + attributesWithSixel, sixelPicture},
        {"sixel without a cell size", attributesWithSixel, nullptr},
        {"no sixel", cellSize8By16 + attributes, nullptr},
    };
    for (const auto& c : cases) {
        FrontEndSettings settings;
        settings.graphics = GraphicsRequest::automatic;
        const PtyRun run = showSampleAfterReplies(c.replies, settings);
        EXPECT_EQ(run.exitCode, restoredWith(0)) << c.terminal;
        const std::size_t probed = run.steps[0].at;
        if (c.picture != nullptr) {
            EXPECT_NE(run.output.find(pictureStart + c.picture, probed), std::string::npos)
                << c.terminal << " " << visible(run.output);
        } else {
            EXPECT_EQ(run.output.find(pictureStart, probed), std::string::npos)
                << c.terminal << " " << visible(run.output);
        }
    }
}

// A terminal that answers nothing gets the cells, and the first screen after at most the wait.
TEST(TerminalGraphics, NoAnswerMeansCellsWithoutDelayingTheStartLong) {
    FrontEndSettings settings;
    settings.graphics = GraphicsRequest::automatic;
    settings.locale = "C.UTF-8";
    const PtyRun run = showSampleAfterReplies("", settings);
    EXPECT_EQ(run.exitCode, restoredWith(0));
    ASSERT_TRUE(run.steps[0].seen && run.steps[1].seen) << visible(run.output);
    EXPECT_LT((run.steps[1].after - run.steps[0].after).count(), 250 + 400);
    EXPECT_EQ(run.output.find(pictureStart, run.steps[0].at), std::string::npos)
        << visible(run.output);
    EXPECT_NE(run.output.find("\u2801"), std::string::npos) << "the braille cells stay";
}

// The first screen does not wait for the answer: this terminal answers only once it has seen
// the screen, and its late replies still choose the way of the first display; none of them is
// read as a key.
TEST(TerminalGraphics, TheFirstScreenComesBeforeTheAnswerThatChoosesTheDisplay) {
    FrontEndSettings settings;
    settings.graphics = GraphicsRequest::automatic;
    const PtyRun run = testing::runFrontEnd(
        [](Console& console) {
            console.printText("Hello");
            const char key = console.readKey();
            drawSample(console);
            console.readKey();
            return key == 'k' ? 3 : 4;
        },
        {{"Hello", kittyAnswer + cellSize8By16 + attributes + "k"}, {"m=0;", "x"}}, settings);
    EXPECT_EQ(run.exitCode, restoredWith(3)) << visible(run.output);
    EXPECT_LT(run.output.find(probeEnd), run.steps[0].at) << "the question comes first";
    const KittyTraffic traffic = kittyTrafficIn(run.output);
    ASSERT_EQ(traffic.pictures.size(), 1U) << visible(run.output);
    expectPictureOf(greetingScreen(), traffic.pictures[0], run.output, 25 * 16);
}

// Inside tmux, tmux itself answers the probe, without the kitty query it would take for the
// pane's title: where it lists sixel the display is a sixel picture, otherwise the cells.
TEST(TerminalGraphics, InsideTmuxAutomaticAsksTmuxAndTakesSixelWhereItIsListed) {
    const struct {
        const char* tmux;
        std::string replies;
        bool sixel;
    } cases[] = {
        {"tmux 3.3a", "\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c", false},
        {"tmux 3.4 with sixel", "\x1bP>|tmux 3.4\x1b\\" + cellSize8By16 + "\x1b[?1;2;4c", true},
        {"tmux answering for a kitty outside", kittyAnswer + cellSize8By16 + attributes, false},
    };
    for (const auto& c : cases) {
        FrontEndSettings settings;
        settings.graphics = GraphicsRequest::automatic;
        settings.insideTmux = true;
        settings.locale = "C.UTF-8";
        const PtyRun run = showSampleAfterReplies(c.replies, settings);
        EXPECT_EQ(run.exitCode, restoredWith(0)) << c.tmux;
        ASSERT_TRUE(run.steps[0].seen) << c.tmux << " " << visible(run.output);
        const std::string_view asked = std::string_view(run.output).substr(0, run.steps[0].at);
        EXPECT_EQ(asked.find("\x1b_G"), std::string::npos) << c.tmux << " " << visible(asked);
        for (const char* query : {"\x1b[>q", "\x1b[16t"})
            EXPECT_NE(asked.find(query), std::string::npos) << c.tmux << " " << visible(query);
        const std::size_t picture = run.output.find(pictureStart + sixelPicture, run.steps[0].at);
        EXPECT_EQ(picture != std::string::npos, c.sixel) << c.tmux << " " << visible(run.output);
        EXPECT_EQ(run.output.find("\x1b_Ga=T,"), std::string::npos) << c.tmux;
        EXPECT_NE(run.output.find("\u2801"), std::string::npos) << c.tmux << ": the cells stay";
    }
}

// Keys typed while the terminal answers reach the program in order, before any typed later.
TEST(TerminalGraphics, KeysTypedAmongTheRepliesReachTheProgram) {
    const struct {
        const char* name;
        std::string typed;
        std::string keys;  // the keys read, '\0' for a key without a character
    } cases[] = {
        {"after the replies", kittyAnswer + attributes + "n", "n"},
        {"before the replies", "n" + kittyAnswer + attributes, "n"},
        {"between the replies", kittyAnswer + "ny" + attributes, "ny"},
        {"an arrow key", kittyAnswer + "\x1b[A" + attributes + "n", std::string("\0n", 2)},
        {"ENTER and ESC", kittyAnswer + attributes + "\r\x1b", "\r\x1b"},
    };
    for (const auto& c : cases) {
        FrontEndSettings settings;
        settings.graphics = GraphicsRequest::automatic;
        const PtyRun run = testing::runFrontEnd(
            [&](Console& console) {
                std::string keys;
                while (keys.size() < c.keys.size()) keys += console.readKey();
                console.printText("Read");
                console.readKey();
                return keys == c.keys ? 3 : 4;
            },
            {{probeEnd, c.typed}, {"Read", "z"}}, settings);
        EXPECT_EQ(run.exitCode, restoredWith(3)) << c.name << " " << visible(c.typed);
    }
}

}  // namespace
}  // namespace quentaro
