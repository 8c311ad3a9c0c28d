// Wires a console and the front end's services into a session and runs the main line.
#include "app/program_run.h"

#include <filesystem>
#include <optional>

#include "console/graphics_cells.h"
#include "exchange/model_file_store.h"
#include "flow/main_line.h"
#include "pickfile/host_file_system.h"
#include "plot/drawing_record.h"
#include "plot/plot_files.h"
#include "plot/plot_svg.h"

namespace quentaro {

RunOutcome runSession(Session& session) {
    try {
        const int status = runProgram(session);
        return {status, false, session.state.parameters};
    } catch (const KeysExhausted&) {
        return {0, true, session.state.parameters};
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

std::optional<ModelFile> readStartModel(const Options& options) {
    if (!options.modelFile) return std::nullopt;
    return readModelFile(*options.modelFile);
}

void saveEndModel(const Options& options, const RunOutcome& outcome,
                  const std::optional<ModelFile>& startModel) {
    if (!options.saveModelFile) return;
    saveModelFile(*options.saveModelFile, outcome.endParameters,
                  startModel ? startModel->geometry : std::nullopt);
}

RunOutcome runWithOptions(Console& console, const Options& options,
                          const std::optional<ModelFile>& startModel) {
    HostFileSystem files(options.drives, std::filesystem::current_path());
    Session session{console, files, {}, {}};
    if (startModel) session.state.parameters = startModel->parameters;
    std::optional<PlotFiles> plots;
    std::optional<DrawingRecord> record;
    std::optional<SvgPlotFiles> svgs;
    if (options.plotsDirectory) plots.emplace(*options.plotsDirectory);
    if (options.svgDirectory) {
        record.emplace(console.graphics());
        svgs.emplace(*options.svgDirectory);
    }
    if (plots || svgs)
        session.displayDrawn = [&plots, &record, &svgs](const Console& shown) {
            if (plots) plots->save(shown.graphics());
            if (svgs) svgs->save(*record);
        };
    return runSession(session);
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
