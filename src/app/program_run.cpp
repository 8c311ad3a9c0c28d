// Wires a console and the front end's services into a session and runs the main line.
#include "app/program_run.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "console/graphics_cells.h"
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

namespace {

std::string cellAsText(const Console& console, std::int16_t row, std::int16_t column) {
    if (console.graphicsShown()) {
        const GraphicsScreen& graphics = console.graphics();
        return renderGraphicsCell(graphics.cellPixels(row, column),
                                  graphics.cellCharacter(row, column), true);
    }
    const char character = console.text().cell(row, column).character;
    return std::string(1, character >= ' ' && character <= '~' ? character : '?');
}

}  // namespace

RunOutcome runWithOptions(Console& console, const Options& options) {
    HostFileSystem files(options.drives, std::filesystem::current_path());
    Session session{console, files, {}, {}};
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

std::string screenAsText(const Console& console) {
    std::string screen;
    for (std::int16_t row = 1; row <= screenRows; ++row) {
        std::string line;
        for (std::int16_t column = 1; column <= screenColumns; ++column)
            line += cellAsText(console, row, column);
        line.erase(line.find_last_not_of(' ') + 1);
        screen += line + "\n";
    }
    return screen;
}

}  // namespace quentaro
