// One row per pick on a refractor at a geophone with a delay, refractor by refractor in the
// order of the survey's picks; times in ms, positions in the survey's own frame.
#include "report/depth_residuals_report.h"

#include <nlohmann/json.hpp>

#include "depths/refractor_name.h"
#include "exchange/position_text.h"
#include "report/report_numbers.h"

namespace quentaro {
namespace {

using Json = nlohmann::ordered_json;

// Flattens the section's refractors into one list of rows and hands it to one of three writers, so
// text, CSV and JSON list the same picks in the same order. A row copies the layer and the two
// positions but only points at the pick, so the section must outlive the rows; depthResidualsText
// keeps both within one call. The writers show the refractor as layer - 1 and take the residual as
// time minus computed while printing.
struct Row {
    std::int16_t layer;
    double shotX;
    double geophoneX;
    const DelayTimeResidual* pick;
};

std::vector<Row> rowsOf(const DepthSection& section) {
    std::vector<Row> rows;
    // Both loops go by reference so that &pick points into the section; the address of a copy
    // would dangle after its iteration. The shot and geophone numbers index the position lists
    // unchecked.
    for (const SectionRefractor& r : section.refractors)
        for (const DelayTimeResidual& pick : r.residuals.picks)
            rows.push_back({r.delays.layer, section.shotX[pick.shot],
                            section.geophoneX[pick.geophone], &pick});
    return rows;
}

std::string textOf(const std::vector<Row>& rows) {
    // The heading and the rows below repeat the same widths (9, 12, 12, 10, 10, 10) and must
    // change together.
    std::string text =
        "Residuals of the picks on each refractor: t - (a_shot + a_geophone + d / V), ms\n\n" +
        padded("refractor", 9) + padded("shot x", 12) + padded("geophone x", 12) +
        padded("time", 10) + padded("computed", 10) + padded("residual", 10) + "\n";
    for (const Row& row : rows)
        text += padded(std::to_string(row.layer - 1), 9) + padded(positionText(row.shotX), 12) +
                padded(positionText(row.geophoneX), 12) + columnText(row.pick->time, 10, 2) +
                columnText(row.pick->computed, 10, 2) +
                columnText(row.pick->time - row.pick->computed, 10, 2) + "\n";
    return text;
}

std::string csvOf(const std::vector<Row>& rows) {
    std::string text = "refractor,shot_x,geophone_x,time,computed,residual\n";
    // The residual is subtracted in double and then narrowed to float, so it does not come from
    // two already rounded times.
    for (const Row& row : rows)
        text += std::to_string(row.layer - 1) + "," + positionText(row.shotX) + "," +
                positionText(row.geophoneX) + "," + csvNumber(static_cast<float>(row.pick->time)) +
                "," + csvNumber(static_cast<float>(row.pick->computed)) + "," +
                csvNumber(static_cast<float>(row.pick->time - row.pick->computed)) + "\n";
    return text;
}

std::string jsonOf(const std::vector<Row>& rows) {
    Json picks = Json::array();
    // Parsing the position text back gives JSON a number equal to what the other forms print.
    for (const Row& row : rows)
        picks.push_back(
            {{"refractor", row.layer - 1},
             {"shot_x", std::stod(positionText(row.shotX))},
             {"geophone_x", std::stod(positionText(row.geophoneX))},
             {"time", jsonNumber(static_cast<float>(row.pick->time))},
             {"computed", jsonNumber(static_cast<float>(row.pick->computed))},
             {"residual", jsonNumber(static_cast<float>(row.pick->time - row.pick->computed))}});
    return Json{{"residuals", picks}}.dump(2) + "\n";
}

}  // namespace

std::string depthResidualsText(const DepthSection& section, ReportFormat format) {
    const std::vector<Row> rows = rowsOf(section);
    switch (format) {
        case ReportFormat::csv:
            return csvOf(rows);
        case ReportFormat::json:
            return jsonOf(rows);
        case ReportFormat::text:
            break;
    }
    return textOf(rows);
}

}  // namespace quentaro
