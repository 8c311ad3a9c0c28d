// Wires a console and the front end's services into a session and runs the main line.
#include "app/program_run.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "flow/main_line.h"
#include "pickfile/host_file_system.h"
#include "plot/drawing_record.h"
#include "plot/plot_files.h"
#include "plot/plot_svg.h"

namespace quentaro {

RunOutcome runSession(Session& session) {
    try {
        return {runProgram(session), false, {}};
    } catch (const KeysExhausted&) {
        return {0, true, {}};
    }
}

RunOutcome runWithOptions(Console& console, const Options& options) {
    HostFileSystem files(options.drives, std::filesystem::current_path());
    Session session{console, files, {}, {}, options.geometry};
    std::optional<PlotFiles> plots;
    std::optional<DrawingRecord> record;
    std::optional<SvgPlotFiles> svgs;
    if (options.plotsDirectory) plots.emplace(*options.plotsDirectory);
    if (options.svgDirectory) {
        record.emplace(console.graphics());
        svgs.emplace(*options.svgDirectory);
    }
    std::vector<PlotFileFailure> unwritten;
    if (plots || svgs)
        session.displayDrawn = [&plots, &record, &svgs, &unwritten](const Console& shown) {
            if (plots && !plots->save(shown.graphics())) unwritten.push_back(plots->failure());
            if (svgs && !svgs->save(*record)) unwritten.push_back(svgs->failure());
        };
    RunOutcome outcome = runSession(session);
    outcome.unwrittenPlots = std::move(unwritten);
    return outcome;
}

}  // namespace quentaro
