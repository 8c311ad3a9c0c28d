// The view as the pick command runs it, on a stand-in for the terminal that feeds scripted
// keys and then ends the way a terminal can (a hangup, input gone): what reaches the picks
// file, what is kept beside it, and what the user is told.
#include "app/pick_view.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "exchange/sgt_reader.h"
#include "gatherview/gather_fixture.h"
#include "support/temporary_directory.h"

namespace quentaro::testing {
namespace {

enum class TerminalEnd { hangup, inputGone, keysOnly };

// The stand-in's script; a terminal run is a plain function, so the script is handed over here.
struct Script {
    std::string keys;
    TerminalEnd end = TerminalEnd::keysOnly;
};
Script& script() {
    static Script current;
    return current;
}

class EndingKeys : public KeySource {
  public:
    Key nextKey() override {
        if (at_ < script().keys.size()) return {Key::Kind::character, script().keys[at_++]};
        if (script().end == TerminalEnd::hangup) throw RunStopped{SIGHUP};
        if (script().end == TerminalEnd::inputGone) throw InputEnded{};
        throw KeysExhausted{};
    }

  private:
    std::size_t at_ = 0;
};

int scriptedTerminal(GraphicsRequest, const std::function<int(Console&)>& program) {
    EndingKeys keys;
    NoDisplay display;
    Console console(keys, display);
    return program(console);
}

// The pick times of an .sgt file, in milliseconds, in the file's order.
std::vector<double> pickTimes(const std::filesystem::path& path) {
    const SgtReading reading = readSgt(fileText(path));
    EXPECT_FALSE(reading.error.has_value()) << path;
    std::vector<double> times;
    for (const SgtPick& pick : reading.content.picks) times.push_back(pick.timeMs);
    return times;
}

struct ViewEndCase {
    const char* name;
    std::string keys;
    TerminalEnd end;
    bool targetMoved;  // the picks file holds the moved pick
    bool kept;         // the unsaved picks file holds it
    int stoppedBy;
};

class PickViewEnds : public ::testing::TestWithParam<ViewEndCase> {};

TEST_P(PickViewEnds, LeaveThePicksFileWholeAndKeepWhatWasNotSaved) {
    const ViewEndCase endCase = GetParam();
    const TemporaryDirectory directory("quentaro-view");
    const std::filesystem::path target = directory.path() / "picks.sgt";
    const std::vector<ShotRecord> records{syntheticRecord({})};
    const GatherPicks picks = onsetPicks(records[0]);
    ASSERT_FALSE(savePicksFile(target, records, {picks}).has_value());
    script() = {endCase.keys, endCase.end};
    std::ostringstream errors;
    const PickViewEnd end = runPickView({records, {picks}, target}, scriptedTerminal, errors);

    const double onsetMs = static_cast<double>(onsetSample(0)) * 0.5;
    ASSERT_EQ(pickTimes(target).size(), 12u);
    EXPECT_NEAR(pickTimes(target)[0], endCase.targetMoved ? onsetMs + 0.5 : onsetMs, 1e-9);
    const std::filesystem::path kept = directory.path() / "picks.unsaved.sgt";
    EXPECT_EQ(std::filesystem::exists(kept), endCase.kept);
    if (endCase.kept) {
        EXPECT_NEAR(pickTimes(kept)[0], onsetMs + 0.5, 1e-9);
        EXPECT_NE(errors.str().find("they are kept in '" + kept.string() + "'"), std::string::npos)
            << errors.str();
    } else {
        EXPECT_EQ(errors.str(), "");
    }
    // No temporary file stays behind.
    EXPECT_EQ(listing(directory.path()).size(), endCase.kept ? 2u : 1u);
    EXPECT_EQ(end.stoppedBy, endCase.stoppedBy);
    EXPECT_EQ(end.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PickViewEnds,
    ::testing::Values(
        ViewEndCase{"SavedThenHungUp", "js", TerminalEnd::hangup, true, false, SIGHUP},
        ViewEndCase{"HungUpUnsaved", "j", TerminalEnd::hangup, false, true, SIGHUP},
        ViewEndCase{"InputGoneUnsaved", "j", TerminalEnd::inputGone, false, true, 0},
        ViewEndCase{"QuitWithoutSaving", "jqy", TerminalEnd::keysOnly, false, false, 0},
        ViewEndCase{"SavedAndQuit", "jsq", TerminalEnd::keysOnly, true, false, 0}),
    [](const ::testing::TestParamInfo<ViewEndCase>& param) { return param.param.name; });

TEST(PickView, AFailedSaveLeavesTheOldFileAndSaysWhy) {
    const TemporaryDirectory directory("quentaro-view");
    const std::filesystem::path target = directory.path() / "gone" / "picks.sgt";
    const std::vector<ShotRecord> records{syntheticRecord({})};
    script() = {"js", TerminalEnd::hangup};
    std::ostringstream errors;
    const PickViewEnd end =
        runPickView({records, {onsetPicks(records[0])}, target}, scriptedTerminal, errors);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(end.status, 2);
    EXPECT_NE(errors.str().find("could not be kept: " +
                                (directory.path() / "gone" / "picks.unsaved.sgt").string()),
              std::string::npos)
        << errors.str();
}

TEST(PickView, WithoutATerminalItIsRefusedAndNothingIsWritten) {
    const TemporaryDirectory directory("quentaro-view");
    const std::filesystem::path target = directory.path() / "picks.sgt";
    const std::vector<ShotRecord> records{syntheticRecord({})};
    const std::vector<std::string> arguments;
    std::ostringstream out;
    std::ostringstream errors;
    // The tests' standard input is no terminal, and this call holds none either.
    const int status =
        viewPicks({records, {onsetPicks(records[0])}, target}, {arguments, out, errors, nullptr});
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(errors.str().starts_with("quentaro pick: --view needs ")) << errors.str();
    EXPECT_TRUE(listing(directory.path()).empty());
}

TEST(PickView, UnsavedPicksFileStandsBesideTheTarget) {
    EXPECT_EQ(unsavedPicksPath("line/picks.sgt"), std::filesystem::path("line/picks.unsaved.sgt"));
    EXPECT_EQ(unsavedPicksPath("picks"), std::filesystem::path("picks.unsaved"));
}

}  // namespace
}  // namespace quentaro::testing
