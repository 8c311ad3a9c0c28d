// The gather view as the pick command runs it: on the terminal the program's entry hands down,
// with stop signals held so that a save in progress ends whole, saving to the picks file
// atomically, and the picks not saved when a signal or the terminal's loss ends the run kept
// in a file beside it, which --picks loads.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_call.h"
#include "picking/trace_pick.h"
#include "records/shot_record.h"
#include "render/graphics_way.h"

namespace quentaro {

// Runs a program on a console shown in the terminal and returns its status.
using ViewTerminal = int (*)(GraphicsRequest graphics, const std::function<int(Console&)>& program);

struct PickViewRequest {
    const std::vector<ShotRecord>& records;
    std::vector<GatherPicks> picks;  // one list per record, as picked or loaded
    std::filesystem::path target;    // where `s` saves
    GraphicsRequest graphics = GraphicsRequest::automatic;
};

struct PickViewEnd {
    int status = 0;
    int stoppedBy = 0;  // the stop signal that ended the view, for the caller to raise again
};

// Why the view cannot run here (standard input or output is no terminal), or nothing: told
// before any record is read.
std::optional<std::string> viewTerminalProblem();

// The file that keeps the picks a stopped view had not saved: "picks.sgt" -> "picks.unsaved.sgt".
std::filesystem::path unsavedPicksPath(const std::filesystem::path& target);

// Writes the .sgt of the records' picks to `path` whole, or leaves it as it was; what went
// wrong, naming the file.
std::optional<std::string> savePicksFile(const std::filesystem::path& path,
                                         const std::vector<ShotRecord>& records,
                                         const std::vector<GatherPicks>& picks);

PickViewEnd runPickView(PickViewRequest request, TerminalRun terminal, std::ostream& errors);

// The view as a command ends with it: refused without a terminal, and a held stop signal
// raised again once what the view held is kept. The exit status.
int viewPicks(PickViewRequest request, const CommandCall& call);

}  // namespace quentaro
