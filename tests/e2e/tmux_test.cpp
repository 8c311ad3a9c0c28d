// The real program in a real terminal: tmux at 80 x 25 runs the binary, keys are typed into
// its pane, and the pane is read back as the user would see it.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "e2e/styled_pane.h"
#include "e2e/tmux_server.h"

namespace quentaro::testing {
namespace {

const std::string binary = QUENTARO_BINARY;

std::string paneDump(const std::vector<std::string>& lines) {
    std::string dump = "\n---- pane ----\n";
    for (const std::string& line : lines) dump += line + "\n";
    return dump + "--------------";
}

std::string textAt(const std::vector<std::string>& lines, int row, int column, std::size_t length) {
    if (row < 1 || static_cast<std::size_t>(row) > lines.size()) return std::string(length, ' ');
    std::string line = lines[static_cast<std::size_t>(row - 1)];
    line.resize(std::max(line.size(), static_cast<std::size_t>(column - 1) + length), ' ');
    return line.substr(static_cast<std::size_t>(column - 1), length);
}

void expectTextIn(const std::vector<std::string>& lines, int row, int column,
                  const std::string& text) {
    EXPECT_EQ(textAt(lines, row, column, text.size()), text)
        << "row " << row << " column " << column << paneDump(lines);
}

bool containsLine(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const std::string& line : lines)
        if (line == wanted) return true;
    return false;
}

// A line the shell printed. Typed while the shell is still writing its prompt, a command's
// output can share the prompt's line: "$ status=0".
bool shellPrinted(const std::vector<std::string>& lines, const std::string& wanted) {
    return containsLine(lines, wanted) || containsLine(lines, "$ " + wanted);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + " ";
    return text;
}

// Whether the last line with text is the shell's bare prompt: the shell waits for a command.
bool promptIsLast(const std::vector<std::string>& lines) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (line->find_first_not_of(' ') != std::string::npos) return *line == "$" || *line == "$ ";
    return false;
}

bool echoesAndReadsLines(const std::string& modes) {
    return modes.find(" echo ") != std::string::npos && modes.find(" icanon ") != std::string::npos;
}

// Whether `stty -a` reports every one of `wanted` (such as "-ixon") among its modes.
bool hasModes(const std::string& modes, std::initializer_list<const char*> wanted) {
    std::string words = " ";
    for (const char character : modes) words += character == '\n' ? ' ' : character;
    words += " ";
    for (const char* mode : wanted)
        if (words.find(std::string(" ") + mode + " ") == std::string::npos) return false;
    return true;
}

class ProgramInTmux : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxServer::available()) GTEST_SKIP() << "tmux is not installed";
        ASSERT_TRUE(std::filesystem::exists(binary)) << "the program is not built: " << binary;
        tmux_ = std::make_unique<TmuxServer>();
    }

    // A clean environment: only what the program and the shell need.
    std::string cleanEnvironment(const std::string& terminal = "tmux-256color") const {
        return "env -i PATH=/usr/bin:/bin HOME=" + shellQuoted(tmux_->scratchPath("")) +
               " TERM=" + terminal + " LC_ALL=C.UTF-8 ";
    }

    // The program as the pane's only command; its exit status goes to the file "status".
    // `variables`: more of the environment, as NAME=VALUE words for env.
    void startProgram(const std::string& terminal = "tmux-256color",
                      const std::string& variables = "") {
        const std::string run = shellQuoted(binary) + "; echo \"exit=$?\" > " +
                                shellQuoted(tmux_->scratchPath("status"));
        tmux_->start(cleanEnvironment(terminal) + variables + " sh -c " + shellQuoted(run));
    }

    // An interactive shell with job control, for what happens after the program is gone.
    void startShell() {
        tmux_->start(cleanEnvironment() + "PS1='$ ' sh -i");
        expectPane([](const auto& lines) { return !lines.empty() && lines[0] == "$"; },
                   "the shell's prompt");
    }

    template <typename Condition>
    void expectPane(Condition condition, const std::string& what) {
        std::vector<std::string> lines;
        const bool shown = TmuxServer::waitUntil([&] {
            lines = tmux_->paneLines();
            return condition(lines);
        });
        ASSERT_TRUE(shown) << "waiting for " << what << paneDump(lines);
    }

    void expectText(int row, int column, const std::string& text) {
        expectPane(
            [&](const auto& lines) { return textAt(lines, row, column, text.size()) == text; },
            "\"" + text + "\" at row " + std::to_string(row) + " column " + std::to_string(column));
    }

    // Types keys as a key file gives them, "\r" for ENTER.
    void typeKeys(std::string_view keys) {
        for (const char key : keys) {
            if (key == '\r')
                tmux_->pressKey("Enter");
            else
                tmux_->typeText(std::string(1, key));
        }
    }

    // From the menu: a model of two layers, then its display.
    void displayTwoLayerModel() {
        typeKeys("v1\r2\r\r\rt10\r\r\r\r\r\rd");
        expectText(25, 23, "** Hit any key to return to menu **");
    }

    // The screen's last line to come, then the rest: the terminal gets a screen's rows one
    // after another, so the pane can show its first rows before the others are there.
    void expectStartScreen() {
        expectPane(
            [](const auto& shown) {
                return containsLine(
                    shown,
                    "Would you like to input arrival times to compare with your model (Y/N)?");
            },
            "the picks question");
        const std::vector<std::string> lines = tmux_->paneLines();
        expectTextIn(lines, 1, 1, "QUENTARO Seismic Refraction Modelling Program Version 1.0");
        expectTextIn(lines, 2, 1,
                     "Direct and head waves, forward and reverse shots, up to four dipping layers");
        expectTextIn(lines, 4, 1,
                     "This program will model dipping seismic refraction layers of increasing "
                     "velocity");
        expectTextIn(lines, 5, 1, "with depth.");
        EXPECT_TRUE(containsLine(
            lines, "Would you like to input arrival times to compare with your model (Y/N)?"))
            << paneDump(lines);
    }

    void expectMenu() {
        expectText(23, 16, "(Q)uit menu");
        const std::vector<std::string> lines = tmux_->paneLines();
        expectTextIn(lines, 10, 11, "(G)eophone spacing  . . . . . : 10.0");
        expectTextIn(lines, 6, 20, "Type first letter only to select menu item");
        expectTextIn(lines, 11, 11, "(N)umber of geophones [12/24] : 12");
        expectTextIn(lines, 13, 11, "(V)elocity layer 1  . . . . . :  0.0");
        expectTextIn(lines, 23, 16, "(Q)uit menu");
    }

    void expectExitQuestion() {
        expectText(11, 33, "Exit program (Y/N)?");
        const std::vector<std::string> lines = tmux_->paneLines();
        for (int row = 1; row <= 25; ++row) {
            if (row == 11) continue;
            EXPECT_EQ(textAt(lines, row, 1, 80), std::string(80, ' '))
                << "row " << row << paneDump(lines);
        }
    }

    void runInShell(const std::string& command) {
        tmux_->typeText(command);
        tmux_->pressKey("Enter");
    }

    // Once the program has ended and the shell shows its prompt again, asks the shell for the
    // program's exit status. A key typed before, while the program ends, may be read or
    // discarded by it as it restores the terminal, and never reach the shell.
    void expectShellStatus(int status) {
        expectPane(
            [&](const auto& lines) {
                return tmux_->paneFormat("#{alternate_on}") == "0" && promptIsLast(lines);
            },
            "the shell's prompt after the program");
        tmux_->typeText("echo \"status=$?\"");
        tmux_->pressKey("Enter");
        const std::string line = "status=" + std::to_string(status);
        expectPane([&](const auto& lines) { return shellPrinted(lines, line); }, line);
    }

    void expectStatusFile(const std::string& status) {
        std::string text;
        const bool written = TmuxServer::waitUntil([&] {
            text = fileText(tmux_->scratchPath("status"));
            return !text.empty();
        });
        ASSERT_TRUE(written) << "the program did not end" << paneDump(tmux_->paneLines());
        EXPECT_EQ(text, status + "\n");
    }

    std::unique_ptr<TmuxServer> tmux_;
};

TEST_F(ProgramInTmux, StartScreenMenuExitQuestionAndEnd) {
    startProgram();
    expectStartScreen();
    tmux_->typeText("n");
    expectMenu();
    tmux_->typeText("q");
    expectExitQuestion();
    // The cursor waits right after the question.
    EXPECT_EQ(tmux_->paneFormat("#{cursor_flag} #{cursor_x} #{cursor_y}"), "1 51 10");
    tmux_->typeText("y");
    expectStatusFile("exit=0");
}

// The terminal is sent only the cells that changed since the last key; after field edits, a
// display and the way back, the pane must still hold exactly the screen a scripted run ends on.
TEST_F(ProgramInTmux, AfterEditsAndADisplayThePaneHoldsTheWholeScreen) {
    const std::string keys = "nnnv1\r2\r\r\rt10\r10\r\r\r\r\rd x";
    startProgram();
    expectStartScreen();
    for (const char key : keys) {
        if (key == '\r') {
            tmux_->pressKey("Enter");
        } else {
            tmux_->typeText(std::string(1, key));
        }
        if (key == 'd') expectText(25, 23, "** Hit any key to return to menu **");
    }
    const std::string keysFile = tmux_->scratchPath("keys");
    std::ofstream(keysFile, std::ios::binary) << keys;
    const std::string expected =
        runShell(shellQuoted(binary) + " --keys " + shellQuoted(keysFile)).output;
    std::vector<std::string> expectedLines;
    for (std::size_t start = 0; start < expected.size();) {
        const std::size_t end = expected.find('\n', start);
        expectedLines.push_back(expected.substr(start, end - start));
        start = end == std::string::npos ? expected.size() : end + 1;
    }
    ASSERT_EQ(expectedLines.size(), 25U) << expected;
    expectPane(
        [&](const auto& lines) {
            for (int row = 1; row <= 25; ++row) {
                std::string line = expectedLines[static_cast<std::size_t>(row - 1)];
                line.resize(80, ' ');
                if (textAt(lines, row, 1, 80) != line) return false;
            }
            return true;
        },
        "the menu as a scripted run ends on it:\n" + expected);
}

// tmux's version as `tmux -V` prints it ("tmux 3.3a"), as a number such as 3.3.
double tmuxVersion() {
    const std::string said = runShell("tmux -V").output;
    const std::size_t digits = said.find_first_of("0123456789");
    return digits == std::string::npos ? 0.0 : std::atof(said.c_str() + digits);
}

// Inside tmux the program asks tmux, not the terminal outside it, without the kitty query that
// tmux would take for the pane's title. tmux before 3.4 lists no sixel: the display is drawn in
// cells, each pick's cell as the mark of its shot in the colours of that shot, the lines white.
TEST_F(ProgramInTmux, InsideTmuxEachPicksCellShowsItsShot) {
    if (tmuxVersion() >= 3.4) GTEST_SKIP() << "this tmux may show the display as sixel";
    const std::string examples =
        (std::filesystem::path(QUENTARO_TEST_DATA).parent_path().parent_path() / "examples")
            .string();
    const std::string model = tmux_->scratchPath("two-layers.toml");
    std::ofstream(model) << "units = \"m\"\nvelocities = [0.5, 2.0]\nthickness_a = [10]\n"
                            "thickness_b = [16]\n";
    const std::string arguments =
        " --model " + shellQuoted(model) + " --picks " + shellQuoted(examples + "/TWOLAYER.PTF");
    tmux_->start(cleanEnvironment() + "TMUX=/tmp/tmux-test,1,0 sh -c " +
                 shellQuoted(shellQuoted(binary) + arguments));
    expectStartScreen();
    const std::string title = tmux_->paneFormat("#{pane_title}");
    EXPECT_EQ(title.find("Gi="), std::string::npos) << "the probe set the pane's title: " << title;
    tmux_->typeText("n");
    expectText(13, 11, "(V)elocity layer 1  . . . . . :  0.5");
    tmux_->typeText("d");
    expectText(25, 23, "** Hit any key to return to menu **");
    const std::string keys = tmux_->scratchPath("keys");
    std::ofstream(keys, std::ios::binary) << "nd";
    const std::string expected =
        runShell(shellQuoted(binary) + arguments + " --keys " + shellQuoted(keys)).output;
    const std::vector<std::string> lines = tmux_->paneLines();
    const StyledPane pane(tmux_->paneWithStyles());
    // The palette's 14, 11 and 10 (yellow, light cyan, light green) and the lines' 15.
    const std::map<std::string, int> foregrounds = {{"o", 11}, {"+", 14}, {"*", 10}};
    std::map<std::string, int> marks;
    std::istringstream screen(expected);
    std::string line;
    for (int row = 1; std::getline(screen, line) && row <= 25; ++row) {
        expectTextIn(lines, row, 1, line);
        // Inside the axes, where no text stands; a column is a character of UTF-8.
        if (row < 2 || row > 19) continue;
        int column = 0;
        for (const char byte : line) {
            if ((static_cast<unsigned char>(byte) & 0xC0u) == 0x80u) continue;
            ++column;
            const auto shot = foregrounds.find(std::string(1, byte));
            if (column < 9 || column > 74 || shot == foregrounds.end()) continue;
            ++marks[shot->first];
            const PaneCell cell = pane.cell(row, column);
            EXPECT_EQ(cell.text, shot->first) << "row " << row << " column " << column;
            EXPECT_EQ(cell.foreground, shot->second) << "row " << row << " column " << column;
        }
    }
    EXPECT_GE(marks["o"], 8) << expected;
    EXPECT_GE(marks["+"], 8) << expected;
    const PaneCell axis = pane.cell(19, 10);
    EXPECT_EQ(axis.foreground, 15) << axis.text;
}

struct TerminalColourCase {
    const char* terminal;
    int bannerForeground;
    bool bannerBold;
};

void PrintTo(const TerminalColourCase& c, std::ostream* out) {
    *out << c.terminal;
}

class ColoursInTmux : public ProgramInTmux,
                      public ::testing::WithParamInterface<TerminalColourCase> {};

// Yellow on red for the banner (the palette's 14 on 4), blinking for the prompt, light grey on
// black for the menu: bright colours directly on a 256-colour terminal, bold on an 8-colour one.
TEST_P(ColoursInTmux, ThePaletteReachesTheTerminal) {
    const TerminalColourCase& c = GetParam();
    startProgram(c.terminal);
    tmux_->typeText("n");
    expectMenu();
    const StyledPane pane(tmux_->paneWithStyles());
    const PaneCell banner = pane.cell(1, 1);
    EXPECT_EQ(banner.text, "Q");
    EXPECT_EQ(banner.foreground, c.bannerForeground);
    EXPECT_EQ(banner.background, 1);
    EXPECT_EQ(banner.bold, c.bannerBold);
    EXPECT_FALSE(banner.blink);
    const PaneCell prompt = pane.cell(6, 20);
    EXPECT_EQ(prompt.text, "T");
    EXPECT_EQ(prompt.foreground, c.bannerForeground);
    EXPECT_EQ(prompt.background, 1);
    EXPECT_TRUE(prompt.blink);
    const PaneCell menu = pane.cell(10, 11);
    EXPECT_EQ(menu.text, "(");
    EXPECT_EQ(menu.foreground, 7);
    EXPECT_EQ(menu.background, 0);
    EXPECT_FALSE(menu.bold);
}

INSTANTIATE_TEST_SUITE_P(Terminals, ColoursInTmux,
                         ::testing::Values(TerminalColourCase{"tmux-256color", 11, false},
                                           TerminalColourCase{"screen", 3, true}));

// Every cell of the pane in the terminal's default colours.
void expectNoColourIn(const StyledPane& pane, const std::string& screen) {
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            const PaneCell cell = pane.cell(row, column);
            ASSERT_TRUE(cell.foreground == -1 && cell.background == -1)
                << screen << ": row " << row << " column " << column << " '" << cell.text
                << "' has colours " << cell.foreground << " on " << cell.background;
        }
}

// With NO_COLOR the screens keep their layout and their emphasis as on a monochrome terminal:
// the banner in bold reverse video, the prompt blinking, the menu plain.
TEST_F(ProgramInTmux, NoColourShowsNoColourButKeepsTheEmphasis) {
    startProgram("tmux-256color", "NO_COLOR=1");
    expectStartScreen();
    tmux_->typeText("n");
    expectMenu();
    const StyledPane menu(tmux_->paneWithStyles());
    expectNoColourIn(menu, "menu");
    const PaneCell banner = menu.cell(1, 1);
    EXPECT_EQ(banner.text, "Q");
    EXPECT_TRUE(banner.bold && banner.reverse && !banner.blink);
    const PaneCell prompt = menu.cell(6, 20);
    EXPECT_EQ(prompt.text, "T");
    EXPECT_TRUE(prompt.bold && prompt.reverse && prompt.blink);
    const PaneCell item = menu.cell(10, 11);
    EXPECT_EQ(item.text, "(");
    EXPECT_FALSE(item.bold || item.reverse || item.blink);

    displayTwoLayerModel();
    expectNoColourIn(StyledPane(tmux_->paneWithStyles()), "display");
    tmux_->typeText("x");
    expectText(6, 20, "Type first letter only to select menu item");
    tmux_->typeText("q");
    expectExitQuestion();
    tmux_->typeText("y");
    expectStatusFile("exit=0");
}

struct StopCase {
    const char* name;
    int signal;
    const char* key;  // typed in the pane instead of sending the signal, when not null
};

// Where the program waits when it is stopped: the keys that lead there and a text it shows.
struct WaitCase {
    const char* name;
    const char* keys;
    int row, column;
    const char* shown;
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.name;
}

class StoppedInTmux : public ProgramInTmux,
                      public ::testing::WithParamInterface<std::tuple<StopCase, WaitCase>> {};

// The program is stopped while it waits for a key, a line or the end of a display; its shell
// then finds the terminal as it was.
TEST_P(StoppedInTmux, GivesTheTerminalBack) {
    const auto& [c, wait] = GetParam();
    startShell();
    const std::string shellModes = tmux_->paneTerminalModes();
    const std::string pidFile = tmux_->scratchPath("pid");
    runInShell("sh -c " +
               shellQuoted("echo $$ > " + shellQuoted(pidFile) + "; exec " + shellQuoted(binary)));
    expectStartScreen();
    tmux_->typeText("n");
    expectMenu();
    typeKeys(wait.keys);
    expectText(wait.row, wait.column, wait.shown);
    ASSERT_EQ(tmux_->paneFormat("#{alternate_on}"), "1");
    const std::string programModes = tmux_->paneTerminalModes();
    ASSERT_FALSE(echoesAndReadsLines(programModes));
    EXPECT_TRUE(hasModes(programModes, {"-ixon", "-ixoff", "isig"})) << programModes;

    if (c.key != nullptr) {
        tmux_->pressKey(c.key);
    } else {
        const int pid = std::stoi(fileText(pidFile));
        ASSERT_EQ(::kill(pid, c.signal), 0);
    }
    expectShellStatus(128 + c.signal);
    EXPECT_EQ(tmux_->paneFormat("#{alternate_on} #{cursor_flag} #{keypad_flag}"), "0 1 0");
    const std::string modes = tmux_->paneTerminalModes();
    EXPECT_TRUE(echoesAndReadsLines(modes)) << modes;
    EXPECT_EQ(modes, shellModes);
    tmux_->typeText("echo shell answers");
    tmux_->pressKey("Enter");
    expectPane([](const auto& lines) { return shellPrinted(lines, "shell answers"); },
               "the shell's answer");
}

INSTANTIATE_TEST_SUITE_P(
    Signals, StoppedInTmux,
    ::testing::Combine(::testing::Values(StopCase{"SIGTERM", SIGTERM, nullptr},
                                         StopCase{"SIGHUP", SIGHUP, nullptr},
                                         StopCase{"CtrlC", SIGINT, "C-c"}),
                       ::testing::Values(WaitCase{"Menu", "", 6, 20, "Type first letter only"},
                                         WaitCase{"LineEntry", "v12", 13, 43, "12"},
                                         WaitCase{"Display", "v1\r2\r\r\rt10\r\r\r\r\r\rd", 25, 23,
                                                  "** Hit any key to return to menu **"})),
    [](const auto& test) {
        return std::string(std::get<0>(test.param).name) + "While" + std::get<1>(test.param).name;
    });

class SavedOnStopInTmux : public ProgramInTmux, public ::testing::WithParamInterface<StopCase> {};

// With --save-model a stop signal ends the run its own way: the terminal is restored, the
// model the session held is written, and the shell still sees the signal.
TEST_P(SavedOnStopInTmux, WritesTheModelFileOnceTheTerminalIsRestored) {
    const StopCase& c = GetParam();
    const std::string edits = "v1\r2\r\r\rt10\r\r\r\r\r\rdx";
    const std::string keys = tmux_->scratchPath("keys");
    std::ofstream(keys, std::ios::binary) << "n" + edits + "qy";
    const std::string expected = tmux_->scratchPath("expected.toml");
    ASSERT_EQ(std::system((shellQuoted(binary) + " --keys " + shellQuoted(keys) + " --save-model " +
                           shellQuoted(expected) + " >/dev/null")
                              .c_str()),
              0);
    const std::string saved = tmux_->scratchPath("saved.toml");
    std::ofstream(saved) << "old";
    startShell();
    const std::string shellModes = tmux_->paneTerminalModes();
    const std::string pidFile = tmux_->scratchPath("pid");
    runInShell("sh -c " + shellQuoted("echo $$ > " + shellQuoted(pidFile) + "; exec " +
                                      shellQuoted(binary) + " --save-model " + shellQuoted(saved)));
    expectStartScreen();
    tmux_->typeText("n");
    expectMenu();
    typeKeys(edits);
    expectText(6, 20, "Type first letter only to select menu item");
    if (c.key != nullptr) {
        tmux_->pressKey(c.key);
    } else {
        ASSERT_EQ(::kill(std::stoi(fileText(pidFile)), c.signal), 0);
    }
    expectShellStatus(128 + c.signal);
    EXPECT_EQ(tmux_->paneFormat("#{alternate_on}"), "0");
    EXPECT_EQ(tmux_->paneTerminalModes(), shellModes);
    EXPECT_EQ(fileText(saved), fileText(expected));
}

INSTANTIATE_TEST_SUITE_P(Signals, SavedOnStopInTmux,
                         ::testing::Values(StopCase{"SIGTERM", SIGTERM, nullptr},
                                           StopCase{"SIGHUP", SIGHUP, nullptr},
                                           StopCase{"CtrlC", SIGINT, "C-c"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ProgramInTmux, CtrlZSuspendsWithTheTerminalRestoredAndResumesRepainted) {
    startShell();
    tmux_->typeText(shellQuoted(binary));
    tmux_->pressKey("Enter");
    expectStartScreen();
    tmux_->typeText("n");
    expectMenu();
    tmux_->pressKey("C-z");
    expectPane([](const auto& lines) { return joined(lines).find("Stopped") != std::string::npos; },
               "the shell's report of the stopped job");
    EXPECT_EQ(tmux_->paneFormat("#{alternate_on}"), "0");
    const std::string modes = tmux_->paneTerminalModes();
    EXPECT_TRUE(echoesAndReadsLines(modes)) << modes;

    runInShell("fg");
    expectMenu();
    EXPECT_EQ(tmux_->paneFormat("#{alternate_on}"), "1");
    const std::string resumedModes = tmux_->paneTerminalModes();
    EXPECT_TRUE(hasModes(resumedModes, {"-ixon", "-ixoff", "isig"})) << resumedModes;
    tmux_->typeText("q");
    expectExitQuestion();
    tmux_->typeText("y");
    expectShellStatus(0);
}

// A file size limit of 0 makes every write to a plot file fail, as a full disk does: the run
// goes on, and the shell gets one line for the plot once the terminal is restored.
TEST_F(ProgramInTmux, APlotThatCannotBeWrittenIsReportedAfterTheTerminalIsRestored) {
    const std::string plots = tmux_->scratchPath("plots");
    std::filesystem::create_directory(plots);
    startShell();
    runInShell("(trap '' XFSZ; ulimit -f 0; exec " + shellQuoted(binary) + " --plots " +
               shellQuoted(plots) + ")");
    expectStartScreen();
    tmux_->typeText("n");
    expectMenu();
    displayTwoLayerModel();
    tmux_->typeText("x");
    expectText(6, 20, "Type first letter only to select menu item");
    tmux_->typeText("q");
    expectExitQuestion();
    tmux_->typeText("y");
    const std::string report =
        "quentaro: cannot write plot file '" + plots + "/plot-001.png': File too large";
    expectPane([&](const auto& lines) { return joined(lines).find(report) != std::string::npos; },
               report);
    expectShellStatus(2);
    EXPECT_TRUE(std::filesystem::is_empty(plots));
}

TEST_F(ProgramInTmux, TooSmallTerminalShowsAMessageUntilItIsLargeEnough) {
    startProgram();
    expectStartScreen();
    tmux_->typeText("n");
    expectMenu();
    tmux_->resize(60, 20);
    expectPane(
        [](const auto& lines) {
            const std::string text = joined(lines);
            return text.find("80 x 25") != std::string::npos &&
                   text.find("this one is 60 x 20") != std::string::npos;
        },
        "the too-small message");
    // A key typed while the screen cannot be seen does nothing.
    tmux_->typeText("q");
    tmux_->resize(80, 25);
    expectMenu();
    EXPECT_NE(textAt(tmux_->paneLines(), 11, 33, 19), "Exit program (Y/N)?");
    tmux_->typeText("q");
    expectExitQuestion();
    tmux_->typeText("y");
    expectStatusFile("exit=0");
}

// The program in a pane with TERM set to `terminal`, standard error into the file "errors".
void startWithErrorsKept(TmuxServer& tmux, const std::string& environment) {
    const std::string run = shellQuoted(binary) + " 2> " + shellQuoted(tmux.scratchPath("errors")) +
                            "; echo \"exit=$?\" > " + shellQuoted(tmux.scratchPath("status"));
    tmux.start(environment + "sh -c " + shellQuoted(run));
}

// A type this machine has no description of, as with a terminal new to it over ssh: the
// program runs as xterm-256color and says so once it has ended.
TEST_F(ProgramInTmux, AnUnknownTerminalTypeRunsAsXtermWithANoteAfterTheEnd) {
    startWithErrorsKept(*tmux_, cleanEnvironment("no-such-terminal"));
    expectStartScreen();
    tmux_->typeText("n");
    expectMenu();
    EXPECT_EQ(fileText(tmux_->scratchPath("errors")), "") << "the note waits for the end";
    tmux_->typeText("q");
    expectExitQuestion();
    tmux_->typeText("y");
    expectStatusFile("exit=0");
    EXPECT_EQ(fileText(tmux_->scratchPath("errors")),
              "quentaro: TERM 'no-such-terminal' has no terminfo entry; ran as "
              "'xterm-256color'\n");
}

TEST_F(ProgramInTmux, ATerminalTypeThatCannotMoveItsCursorEndsWithOneLineAndStatusTwo) {
    startWithErrorsKept(*tmux_, cleanEnvironment("dumb"));
    expectStatusFile("exit=2");
    EXPECT_EQ(fileText(tmux_->scratchPath("errors")),
              "quentaro: cannot use the terminal: the terminal type 'dumb' cannot move its "
              "cursor\n");
}

// The notes of a --picks file, read before the full screen, stand in the shell once it is gone:
// each wider than the screen broken between words at 80 columns and its rest indented, never cut
// inside a word, and the rows of the survey's table as they are.
TEST_F(ProgramInTmux, TheNotesOfThePicksWrapBetweenWords) {
    const std::string examples =
        (std::filesystem::path(QUENTARO_TEST_DATA).parent_path().parent_path() / "examples")
            .string();
    startShell();
    runInShell("cd " + shellQuoted(examples) + " && " + shellQuoted(binary) +
               " --picks line24.sgt");
    expectStartScreen();
    tmux_->typeText("n");
    expectMenu();
    tmux_->typeText("q");
    expectExitQuestion();
    tmux_->typeText("y");
    expectShellStatus(0);
    const std::vector<std::string> lines = tmux_->paneLines();
    std::size_t notes = 0;
    while (notes < lines.size() && !lines[notes].starts_with("quentaro: line24.sgt: ")) ++notes;
    ASSERT_LT(notes, lines.size()) << paneDump(lines);
    bool wrapped = false;
    for (std::size_t at = notes; at < lines.size() && !lines[at].starts_with("$"); ++at) {
        EXPECT_TRUE(lines[at].starts_with("quentaro: line24.sgt: ") || lines[at].starts_with("  "))
            << "row " << at + 1 << paneDump(lines);
        wrapped = wrapped || lines[at].starts_with("  115 m");
    }
    EXPECT_TRUE(wrapped) << "the long note was not broken before its last word" << paneDump(lines);
    EXPECT_TRUE(containsLine(lines, "  shot 0:115")) << paneDump(lines);
    EXPECT_TRUE(containsLine(lines, "  57.5    23")) << paneDump(lines);
}

}  // namespace
}  // namespace quentaro::testing
