// The gather view of the real program in a real terminal: tmux at 80 x 25 runs
// `quentaro pick RECORD -o FILE --view` on a field record, a pick is moved and
// saved, the saved file is checked against the picks of a run without the view,
// and the view started again from that file with --picks shows the moved pick.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/tmux_server.h"
#include "exchange/sgt_reader.h"
#include "support/shell_run.h"
#include "support/temporary_directory.h"

namespace quentaro::testing {
namespace {

const std::string binary = QUENTARO_BINARY;
const std::string record = std::string(QUENTARO_TEST_DATA) + "/records/line45_1.dat";

std::string paneText(const std::vector<std::string>& lines) {
    std::string text = "\n---- pane ----\n";
    for (const std::string& line : lines) text += line + "\n";
    return text + "--------------";
}

// The time of each pick of an .sgt file by its shot's and geophone's x, in ms.
std::vector<std::array<double, 3>> picksOf(const std::string& path) {
    const SgtReading reading = readSgt(fileText(path));
    EXPECT_FALSE(reading.error.has_value()) << path;
    std::vector<std::array<double, 3>> picks;
    for (const SgtPick& pick : reading.content.picks)
        picks.push_back({reading.content.sensorX[pick.shot], reading.content.sensorX[pick.geophone],
                         pick.timeMs});
    return picks;
}

class GatherViewInTmux : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxServer::available()) GTEST_SKIP() << "tmux is not installed";
        ASSERT_TRUE(std::filesystem::exists(binary)) << "the program is not built: " << binary;
        tmux_ = std::make_unique<TmuxServer>();
    }

    // `quentaro pick ARGUMENTS` as the pane's command, its exit status to the
    // file "status".
    void startPick(const std::string& arguments) {
        std::filesystem::remove(tmux_->scratchPath("status"));
        startInPane(shellQuoted(binary) + " pick " + arguments + "; echo \"exit=$?\" > " +
                    shellQuoted(tmux_->scratchPath("status")));
    }

    // The same as the pane's process itself, its process number in the file
    // "pid".
    void startPickAsPane(const std::string& arguments) {
        startInPane("echo $$ > " + shellQuoted(tmux_->scratchPath("pid")) + "; exec " +
                    shellQuoted(binary) + " pick " + arguments);
    }

    void startInPane(const std::string& run) {
        tmux_->start("env -i PATH=/usr/bin:/bin HOME=" + shellQuoted(tmux_->scratchPath("")) +
                     " TERM=tmux-256color LC_ALL=C.UTF-8 sh -c " + shellQuoted(run));
    }

    // Waits until a row of the pane (from 1) starts with `text`.
    void expectRow(int row, const std::string& text) {
        std::vector<std::string> lines;
        const bool shown = TmuxServer::waitUntil([&] {
            lines = tmux_->paneLines();
            return static_cast<int>(lines.size()) >= row &&
                   lines[static_cast<std::size_t>(row - 1)].starts_with(text);
        });
        ASSERT_TRUE(shown) << "waiting for \"" << text << "\" on row " << row << paneText(lines);
    }

    void expectExit(const std::string& status) {
        const std::string path = tmux_->scratchPath("status");
        const bool ended =
            TmuxServer::waitUntil([&] { return fileText(path).starts_with("exit=" + status); });
        ASSERT_TRUE(ended) << "waiting for exit=" << status << ", got '" << fileText(path) << "'"
                           << paneText(tmux_->paneLines());
    }

    std::unique_ptr<TmuxServer> tmux_;
};

TEST_F(GatherViewInTmux, MovedPickIsSavedAndComesBackWithPicks) {
    // The files outlive the terminal of the first run: the second runs in a
    // terminal of its own.
    const TemporaryDirectory files("quentaro-view-e2e");
    const std::string base = files.file("base.sgt");
    const std::string saved = files.file("picks.sgt");
    const ShellRun plain = runShell(shellQuoted(binary) + " pick " + shellQuoted(record) + " -o " +
                                    shellQuoted(base) + " 2>&1");
    ASSERT_EQ(plain.status, 0) << plain.output;
    const auto basePicks = picksOf(base);
    ASSERT_FALSE(basePicks.empty());

    startPick(shellQuoted(record) + " -o " + shellQuoted(saved) + " --view");
    expectRow(1, "record 1/1 line45_1.dat  shot at -2.50 m");
    expectRow(2, "trace 1/24 channel 1 at 0.00 m  pick ");
    // To the second trace, its pick one sample (0.25 ms) later, saved.
    tmux_->pressKey("Right");
    expectRow(2, "trace 2/24 channel 2 at 5.00 m  pick ");
    const std::string before = tmux_->paneLines()[1];
    tmux_->typeText("j");
    std::string moved;
    ASSERT_TRUE(TmuxServer::waitUntil([&] {
        moved = tmux_->paneLines()[1];
        return moved != before;
    })) << paneText(tmux_->paneLines());
    tmux_->typeText("s");
    expectRow(23, "Saved ");
    tmux_->typeText("q");
    expectExit("0");

    // The saved file: the base picks, but the second trace's a sample later.
    const auto savedPicks = picksOf(saved);
    ASSERT_EQ(savedPicks.size(), basePicks.size());
    int changed = 0;
    for (std::size_t at = 0; at < basePicks.size(); ++at) {
        EXPECT_EQ(savedPicks[at][0], basePicks[at][0]);
        EXPECT_EQ(savedPicks[at][1], basePicks[at][1]);
        const double shift = savedPicks[at][2] - basePicks[at][2];
        if (savedPicks[at][1] == 5.0) {
            EXPECT_NEAR(shift, 0.25, 1e-9);
            ++changed;
        } else {
            EXPECT_NEAR(shift, 0.0, 1e-9) << "geophone at " << savedPicks[at][1];
        }
    }
    EXPECT_EQ(changed, 1);

    // Started again from the saved picks, the view shows the moved one;
    // unchanged, q quits.
    tmux_ = std::make_unique<TmuxServer>();
    startPick(shellQuoted(record) + " --picks " + shellQuoted(saved) + " -o " +
              shellQuoted(files.file("again.sgt")) + " --view");
    expectRow(1, "record 1/1 line45_1.dat");
    tmux_->pressKey("Right");
    // The time as shown; how it was picked is not in the file.
    expectRow(2, moved.substr(0, moved.find(" ms") + 3));
    tmux_->typeText("q");
    expectExit("0");
}

struct StopCase {
    const char* name;
    int signal;
    const char* key;  // typed instead of a signal sent, where the terminal makes
                      // the signal
};

class GatherViewStopped : public GatherViewInTmux,
                          public ::testing::WithParamInterface<StopCase> {};

// A stop keeps the saved file as saved and the changes made since beside it.
TEST_P(GatherViewStopped, KeepsTheUnsavedPicksAndTheSavedFileWhole) {
    const StopCase stop = GetParam();
    const std::string saved = tmux_->scratchPath("picks.sgt");
    startPickAsPane(shellQuoted(record) + " -o " + shellQuoted(saved) + " --view");
    expectRow(2, "trace 1/24 channel 1 at 0.00 m  pick ");
    tmux_->typeText("s");
    expectRow(23, "Saved ");
    const std::string whole = fileText(saved);
    tmux_->typeText("J");
    ASSERT_TRUE(TmuxServer::waitUntil([&] {
        return tmux_->paneLines()[0].find("changed") != std::string::npos;
    })) << paneText(tmux_->paneLines());
    if (stop.key != nullptr)
        tmux_->pressKey(stop.key);
    else
        ASSERT_EQ(::kill(std::stoi(fileText(tmux_->scratchPath("pid"))), stop.signal), 0);
    const std::string kept = tmux_->scratchPath("picks.unsaved.sgt");
    ASSERT_TRUE(TmuxServer::waitUntil([&] { return std::filesystem::exists(kept); }))
        << paneText(tmux_->paneLines());
    EXPECT_EQ(fileText(saved), whole);
    const auto keptPicks = picksOf(kept);
    const auto savedPicks = picksOf(saved);
    ASSERT_EQ(keptPicks.size(), savedPicks.size());
    EXPECT_NEAR(keptPicks[0][2] - savedPicks[0][2], 2.5, 1e-9);
    for (std::size_t at = 1; at < keptPicks.size(); ++at)
        EXPECT_EQ(keptPicks[at][2], savedPicks[at][2]);
}

INSTANTIATE_TEST_SUITE_P(Signals, GatherViewStopped,
                         ::testing::Values(StopCase{"SIGHUP", SIGHUP, nullptr},
                                           StopCase{"SIGTERM", SIGTERM, nullptr},
                                           StopCase{"CtrlC", SIGINT, "C-c"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quentaro::testing
