// The view's run from its start on the terminal to what is told and kept once the terminal is
// restored.
#include "app/pick_view.h"

#include <unistd.h>

#include <optional>
#include <string>

#include "gatherview/gather_view.h"
#include "host/stop_signals.h"
#include "picking/record_picks_sgt.h"
#include "state/program_error.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// Gives corrected picks two ways onto disk. While the view runs, runPickView lends it a callback
// that writes request.target; once the terminal call is back, keepUnsaved writes what is still
// unsaved to a file beside the target. Both go through savePicksFile, so a FileError comes back as
// text instead of unwinding through the view. The stop signal travels out in PickViewEnd, and
// viewPicks passes it to endAsStopped as its last step, after files and messages are done.
std::string quotedPath(const std::filesystem::path& path) {
    return "'" + shownInput(path.string()) + "'";
}

std::string endReason(const GatherViewOutcome& outcome) {
    if (outcome.end == ViewEnd::inputEnded) return "the terminal gave no more input";
    return "signal " + std::to_string(outcome.signal);
}

// A view that did not end by the user's quit may hold corrections no file has.
int keepUnsaved(const PickViewRequest& request, const GatherViewOutcome& outcome,
                std::ostream& errors) {
    // A quit returns 0 even with outcome.unsaved set, so changes left at a quit get neither a file
    // nor a message.
    if (!outcome.unsaved || outcome.end == ViewEnd::quit) return 0;
    const std::filesystem::path kept = unsavedPicksPath(request.target);
    const std::string ended = "quentaro pick: the view ended (" + endReason(outcome) +
                              ") with changed picks not saved to " + quotedPath(request.target);
    if (const auto failure = savePicksFile(kept, request.records, outcome.picks)) {
        errors << ended << "; they could not be kept: " << *failure << "\n";
        return 2;
    }
    errors << ended << "; they are kept in " << quotedPath(kept) << "\n";
    return 0;
}

}  // namespace

std::optional<std::string> viewTerminalProblem() {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)
        return "--view needs a terminal as standard input and output";
    return std::nullopt;
}

// Exceptions other than FileError pass through to the caller.
std::optional<std::string> savePicksFile(const std::filesystem::path& path,
                                         const std::vector<ShotRecord>& records,
                                         const std::vector<GatherPicks>& picks) {
    try {
        writeRecordPicks(path, records, picks);
    } catch (const FileError& error) {
        return error.what();
    }
    return std::nullopt;
}

std::filesystem::path unsavedPicksPath(const std::filesystem::path& target) {
    std::filesystem::path kept = target;
    // stem() drops the last extension alone: "line.1.sgt" becomes "line.1.unsaved.sgt", and
    // "picks" without an extension becomes "picks.unsaved". The directory stays the target's.
    kept.replace_filename(target.stem().string() + ".unsaved" + target.extension().string());
    return kept;
}

PickViewEnd runPickView(PickViewRequest request, TerminalRun terminal, std::ostream& errors) {
    // The callback holds request by reference, so it must not outlive this call. It writes the
    // picks handed to it, not request.picks.
    const PickSaving saving{quotedPath(request.target), [&](const std::vector<GatherPicks>& picks) {
                                return savePicksFile(request.target, request.records, picks);
                            }};
    std::optional<GatherViewOutcome> outcome;
    int status = 0;
    {
        // Held, a stop signal lets a save finish and ends the view at its next key.
        const StopHold hold;
        status = terminal(request.graphics, [&](Console& console) {
            outcome = showGatherView(console, request.records, request.picks, saving);
            return 0;
        });
    }
    // Still empty when the terminal returned without running the view: its status stands and there
    // is nothing to keep.
    if (!outcome) return {status, 0};
    const int keptStatus = keepUnsaved(request, *outcome, errors);
    const int stoppedBy = outcome->end == ViewEnd::stopped ? outcome->signal : 0;
    // A terminal failure outranks the keeping: status 1 stays 1 even if keepUnsaved gave 2, while
    // 0 lets that 2 through.
    return {status != 0 ? status : keptStatus, stoppedBy};
}

int viewPicks(PickViewRequest request, const CommandCall& call) {
    // The problem is tested first, so the value_or text appears when both streams are terminals
    // but the call carries none to run on.
    if (const auto problem = viewTerminalProblem(); problem || call.terminal == nullptr) {
        call.errors << "quentaro pick: " << problem.value_or("--view needs the terminal") << "\n";
        return 2;
    }
    const PickViewEnd end = runPickView(std::move(request), call.terminal, call.errors);
    return endAsStopped(end.stoppedBy, end.status);
}

}  // namespace quentaro
