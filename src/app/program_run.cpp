// Wires a console and the front end's services into a session and runs the main line.
#include "app/program_run.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "app/command_picks.h"
#include "app/geometry_option.h"
#include "exchange/model_file_store.h"
#include "flow/main_line.h"
#include "pickfile/host_file_system.h"
#include "plot/drawing_record.h"
#include "plot/plot_files.h"
#include "plot/plot_svg.h"

namespace quentaro {

// Loads the start values into a Session, runs it and brings its end back as a RunOutcome.
// runWithOptions fills the session state before runSession enters the main line, and saveEndModel
// later writes the parameters that outcome carries. Three exceptions that end a run early become
// outcomes here, read from session.state, so changes made before the end are not lost; others pass
// through. Plot failures collect in a local list during the run and join the outcome after it.
RunOutcome runSession(Session& session) {
    try {
        return {runProgram(session), false, {}, session.state.parameters};
    } catch (const KeysExhausted&) {
        return {0, true, {}, session.state.parameters};
    } catch (const RunStopped& stopped) {
        // Follows the shell's convention for a death by signal: signal 15 gives status 143.
        return {128 + stopped.signal, false, {}, session.state.parameters, stopped.signal};
    } catch (const InputEnded&) {
        // A terminal closed without a hangup ends the run as the hangup would: what it holds
        // is kept, and the end is a failure to use the terminal.
        return {2, false, {}, session.state.parameters};
    }
}

std::optional<ModelFile> readStartModel(const Options& options) {
    if (!options.modelFile) return std::nullopt;
    return readModelFile(*options.modelFile);
}

std::optional<PickTable> readStartPicks(const Options& options, std::ostream& notes) {
    if (!options.picksFile) return std::nullopt;
    return readNotedPicks(*options.picksFile, options.choice, notes).picks;
}

void takeLoadedPicks(PickTable& table, const PickTable& read) {
    // Rows beyond maxPickRows are dropped, and pickCount takes the clamped number, so it counts
    // just the rows copied. A count of 3 copies rows 1 to 3; 0 copies none and leaves an empty
    // table.
    const std::int16_t rows = std::min(read.pickCount, maxPickRows);
    for (std::int16_t row = 1; row <= rows; ++row) {
        const auto at = static_cast<std::size_t>(row);
        table.rows[at] = read.rows[at];
    }
    table.pickCount = rows;
}

namespace {

std::optional<Geometry> geometryOf(const std::optional<ModelFile>& startModel) {
    // No start file and a file that names no geometry both come out as nothing.
    return startModel ? startModel->geometry : std::nullopt;
}

}  // namespace

void saveEndModel(const Options& options, const RunOutcome& outcome,
                  const std::optional<ModelFile>& startModel) {
    if (!options.saveModelFile) return;
    const std::optional<Geometry> fromFile = geometryOf(startModel);
    // A file that named no geometry and a run in the default one keep the file as it was.
    const bool named = options.geometry || fromFile;
    // Either source is enough: --geometry with a start file that names none still passes a
    // geometry to the saved file.
    saveModelFile(*options.saveModelFile, outcome.endParameters,
                  named ? std::optional(chosenGeometry(options.geometry, fromFile)) : std::nullopt);
}

RunOutcome runWithOptions(Console& console, const Options& options,
                          const std::optional<ModelFile>& startModel,
                          const std::optional<PickTable>& startPicks) {
    HostFileSystem files(options.drives, std::filesystem::current_path());
    // The geometry comes from the same two sources saveEndModel uses, so the run and its saved
    // file agree.
    Session session{
        console, files, {}, {}, chosenGeometry(options.geometry, geometryOf(startModel))};
    if (startModel) session.state.parameters = startModel->parameters;
    if (startPicks) takeLoadedPicks(session.state.picks, *startPicks);
    std::optional<PlotFiles> plots;
    std::optional<DrawingRecord> record;
    std::optional<SvgPlotFiles> svgs;
    if (options.plotsDirectory) plots.emplace(*options.plotsDirectory);
    if (options.svgDirectory) {
        // Set up before the session runs, because SVG files are saved from this record while plots
        // reads the console's graphics. It is filled together with svgs, which makes *record valid
        // wherever svgs is set.
        record.emplace(console.graphics());
        svgs.emplace(*options.svgDirectory);
    }
    std::vector<PlotFileFailure> unwritten;
    // The callback refers to locals of this function, which outlive runSession. A failed save is
    // noted and the run goes on; one display can add two entries, one for each kind of file.
    if (plots || svgs)
        session.displayDrawn = [&plots, &record, &svgs, &unwritten](const Console& shown) {
            if (plots && !plots->save(shown.graphics())) unwritten.push_back(plots->failure());
            if (svgs && !svgs->save(*record)) unwritten.push_back(svgs->failure());
        };
    RunOutcome outcome = runSession(session);
    // Each return in runSession leaves this list empty, so the failures are moved in afterwards.
    outcome.unwrittenPlots = std::move(unwritten);
    return outcome;
}

}  // namespace quentaro
