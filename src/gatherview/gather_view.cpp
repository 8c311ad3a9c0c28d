// The view's loop: the whole screen drawn, one key read and looked up in the key table, its
// action applied. Saving and quitting talk to the user; every other action changes only the
// state, which the next drawing shows.
#include "gatherview/gather_view.h"

#include <algorithm>
#include <cmath>

#include "dialog/questions.h"
#include "gatherview/gather_drawing.h"
#include "gatherview/gather_view_state.h"
#include "gatherview/nearest_onset.h"
#include "gatherview/view_commands.h"
#include "gatherview/view_texts.h"

namespace quentaro {
namespace {

// showGatherView holds one GatherViewState while the view is open and hands back its picks through
// outcomeOf, whichever way the view ends. Each pass redraws from that state and the message left
// by the last action, so actions do no drawing of their own. applyAction passes keys on to the
// state's functions and returns the text for the message row, empty when there is none.
// state.changed ties saving to quitting: a successful save clears it, and quitting asks only while
// it is set.
constexpr std::int16_t messageRow = 23;
// The onset key looks this far either side of the pick, and sums energy over about one period.
constexpr double onsetReachSeconds = 0.01;
constexpr double onsetWindowSeconds = 0.01;
// The square root of 2, so two presses double or halve the window, and one press each way cancels
// out.
constexpr double windowFactor = 1.4142135623730951;

// `interval` must be above 0, which snapToOnset checks first. At 0.0005 s, 0.01 s is 20 samples;
// at 0.02 s it rounds to 1 and is raised to 2. The upper limit keeps the conversion to an integer
// in range.
std::size_t samplesIn(double seconds, double interval) {
    return static_cast<std::size_t>(std::clamp(std::round(seconds / interval), 2.0, 1e6));
}

std::string snapToOnset(GatherViewState& state) {
    if (!onTrace(state)) return "No trace here.";
    const ShotRecord& record = currentRecord(state);
    const std::vector<float>& samples = record.traces[state.trace].samples;
    if (!(record.sampleInterval > 0.0) || samples.empty()) return "No onset near the pick.";
    // The search's starting point as a fractional sample index: 0.025 s after the first sample at
    // 0.0005 s per sample is 50.
    const double near = (pickStartTime(state) - record.firstSampleTime) / record.sampleInterval;
    // The negated comparison rejects NaN along with times before the first sample, neither of
    // which can become an unsigned index; the cap of 1e9 below keeps lround in range.
    if (!(near >= 0.0) || !std::isfinite(near)) return "No onset near the pick.";
    const OnsetSearch search{static_cast<std::size_t>(std::lround(std::min(near, 1e9))),
                             samplesIn(onsetReachSeconds, record.sampleInterval),
                             samplesIn(onsetWindowSeconds, record.sampleInterval)};
    const std::optional<std::size_t> onset = nearestOnset(samples, search);
    if (!onset) return "No onset near the pick.";
    setPickTime(state, sampleTime(record, *onset));
    return {};
}

std::string saveText(GatherViewState& state, const PickSaving& saving) {
    const std::optional<std::string> failure = saving.save(state.picks);
    // Returning here leaves `changed` set, so quitting after a failed save still asks.
    if (failure) return "Not saved: " + *failure;
    state.changed = false;
    return "Saved " + std::to_string(timedPickCount(state.picks)) + " picks to " + saving.target +
           ".";
}

// The actions that change only the state; the message they leave, if any.
std::string applyAction(GatherViewState& state, ViewAction action) {
    switch (action) {
        case ViewAction::nextTrace:
            moveTrace(state, 1);
            break;
        case ViewAction::previousTrace:
            moveTrace(state, -1);
            break;
        case ViewAction::nextRecord:
            moveRecord(state, 1);
            break;
        case ViewAction::previousRecord:
            moveRecord(state, -1);
            break;
        case ViewAction::pickLater:
            movePick(state, 1);
            break;
        case ViewAction::pickEarlier:
            movePick(state, -1);
            break;
        case ViewAction::pickMuchLater:
            movePick(state, pickStepSamples);
            break;
        case ViewAction::pickMuchEarlier:
            movePick(state, -pickStepSamples);
            break;
        case ViewAction::snapToOnset:
            return snapToOnset(state);
        case ViewAction::deletePick:
            deletePick(state);
            break;
        case ViewAction::restorePick:
            restorePick(state);
            break;
        case ViewAction::gainUp:
            changeGain(state, 1);
            break;
        case ViewAction::gainDown:
            changeGain(state, -1);
            break;
        case ViewAction::switchAgc:
            switchAgc(state);
            break;
        case ViewAction::windowShorter:
            scaleWindow(state, 1.0 / windowFactor);
            break;
        case ViewAction::windowLonger:
            scaleWindow(state, windowFactor);
            break;
        // showGatherView handles these two before it calls applyAction; they are listed because
        // the switch has no default.
        case ViewAction::save:
        case ViewAction::quit:
            break;
    }
    return {};
}

void printRow(Console& console, std::int16_t row, std::string_view text) {
    console.setCursor(row, 1);
    // Cut to the screen's width so that a long text, such as a failure reported by saving, stays
    // on its own row.
    console.printText(text.substr(0, static_cast<std::size_t>(screenColumns)));
}

void drawView(Console& console, const GatherViewState& state, const std::string& message) {
    console.clearScreen();
    drawGather(console, state);
    printRow(console, 1, recordLine(state));
    printRow(console, 2, traceLine(state));
    printRow(console, messageRow, message);
    printRow(console, 24, viewHelpLines[0]);
    printRow(console, 25, viewHelpLines[1]);
    console.setCursor(1, 1);
}

// The question stands alone on the message row, whatever message stood there before.
Answer askToQuit(Console& console) {
    // printRow writes only as many characters as its text has, so without the blanks the end of a
    // longer message would remain beside the question.
    printRow(console, messageRow, std::string(static_cast<std::size_t>(screenColumns), ' '));
    return askYesNo(console, messageRow, 1, quitQuestion);
}

GatherViewOutcome outcomeOf(const GatherViewState& state, ViewEnd end, int signal = 0) {
    return {end, signal, state.changed, state.picks};
}

}  // namespace

GatherViewOutcome showGatherView(Console& console, const std::vector<ShotRecord>& records,
                                 std::vector<GatherPicks> picks, const PickSaving& saving) {
    // The view needs a current record, so with none it returns the picks unchanged before graphics
    // mode is entered.
    if (records.empty()) return {ViewEnd::quit, 0, false, std::move(picks)};
    GatherViewState state(records, std::move(picks));
    std::string message;
    console.graphicsMode();
    try {
        for (;;) {
            drawView(console, state, message);
            const std::optional<ViewAction> action = viewActionOf(console.readKeyPress());
            // A key without an action redraws with the message still in place; only a recognised
            // action clears it.
            if (!action) continue;
            message.clear();
            if (*action == ViewAction::quit) {
                // The question is asked inside the try block, so input that ends or a stop during
                // it is turned into an outcome as well. Any answer but yes returns to the view.
                if (!state.changed || askToQuit(console) == Answer::yes) break;
            } else if (*action == ViewAction::save) {
                message = saveText(state, saving);
            } else {
                message = applyAction(state, *action);
            }
        }
    } catch (const RunStopped& stopped) {
        // The picks and `changed` are returned here too, so the caller can tell that edits were
        // not saved.
        return outcomeOf(state, ViewEnd::stopped, stopped.signal);
    } catch (const InputEnded&) {
        return outcomeOf(state, ViewEnd::inputEnded);
    } catch (const KeysExhausted&) {
        return outcomeOf(state, ViewEnd::keysRanOut);
    }
    // Only quitting gets here; the endings by exception return above without switching the console
    // back to text.
    console.clearScreen();
    console.textMode();
    console.clearScreen();
    return outcomeOf(state, ViewEnd::quit);
}

}  // namespace quentaro
