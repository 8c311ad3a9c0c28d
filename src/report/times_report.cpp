// The times report: computed once, then written as text, CSV or JSON from the same numbers.
#include "report/times_report.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "report/report_numbers.h"
#include "report/residual_report.h"
#include "report/text_table.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

struct LayerNumbers {
    std::int16_t layer;
    float velocity;
    std::optional<float> dipDegrees;  // of the layer's base; the lowest layer has none
    float interceptA;
    float interceptB;
    float reciprocal;
    float apparentA;
    float apparentB;
    // Exact geometry, head waves: per shot, the geophones nearest to and farthest from the shot
    // that the wave reaches; none when it reaches none.
    std::array<std::optional<std::pair<float, float>>, 2> reaches{};
};

// The geophones of the report that the head wave of `layer` from `shot` arrives at.
std::optional<std::pair<float, float>> reachedGeophones(const TimesReport& report,
                                                        std::size_t layer, End shot) {
    const LayerModel& model = report.model;
    if (model.waveImpossible[layer] || model.lineUnreached[layer][shot]) return std::nullopt;
    std::optional<std::pair<float, float>> reached;
    for (const GeophoneArrivals& g : report.geophones) {
        if (g.distance < model.reachFrom[layer][shot] || g.distance > model.reachTo[layer][shot])
            continue;
        if (!reached) reached = std::pair{g.distance, g.distance};
        reached->second = g.distance;
    }
    if (reached && shot == endB) std::swap(reached->first, reached->second);
    return reached;
}

bool showsReach(const TimesReport& report) {
    return report.geometry == Geometry::exact;
}

std::vector<LayerNumbers> layerNumbers(const TimesReport& report) {
    const LayerModel& model = report.model;
    std::vector<LayerNumbers> layers;
    for (std::int16_t layer = 1; layer <= model.layerCount; ++layer) {
        const auto i = static_cast<std::size_t>(layer);
        std::optional<float> dip;
        if (layer < model.layerCount) dip = degreesOf(model.interfaceDip[i]);
        // Both lines end at the reciprocal time; a shot without its line has 0 there.
        const float reciprocal =
            model.lineUnreached[i][endA] ? model.farEndTime[i][endB] : model.farEndTime[i][endA];
        LayerNumbers numbers{layer,
                             report.parameters.layerVelocity[i],
                             dip,
                             model.interceptTime[i][endA],
                             model.interceptTime[i][endB],
                             reciprocal,
                             model.apparentVelocity[i][endA],
                             model.apparentVelocity[i][endB],
                             {}};
        if (showsReach(report) && layer > 1)
            for (End end : bothEnds) numbers.reaches[end] = reachedGeophones(report, i, end);
        layers.push_back(numbers);
    }
    return layers;
}

std::string asText(const TimesReport& report) {
    std::string text =
        "Model: " + std::to_string(report.model.layerCount) +
        (report.model.layerCount == 1 ? " layer; " : " layers; ") +
        spreadDescription(report.parameters, report.model.spreadLength, report.geometry) +
        "\nVelocities in units/ms, dips in degrees (positive: the base rises "
        "toward B), times in ms\n\n";
    TextTable layers({"Layer", "Velocity", "Dip", "Intercept A", "Intercept B", "Reciprocal",
                      "Apparent A", "Apparent B"});
    for (const LayerNumbers& l : layerNumbers(report))
        layers.add({std::to_string(l.layer), columnText(l.velocity, 8, 4),
                    l.dipDegrees ? columnText(*l.dipDegrees, 7, 3) : "-",
                    columnText(l.interceptA, 9, 3), columnText(l.interceptB, 9, 3),
                    columnText(l.reciprocal, 9, 3), columnText(l.apparentA, 9, 4),
                    columnText(l.apparentB, 9, 4)});
    text += layers.text();
    if (showsReach(report) && report.model.layerCount > 1) {
        text += "\nHead waves arrive at the geophones (distances from A)\n";
        TextTable reach({"Layer", "A first", "A last", "B first", "B last"});
        const auto cell = [](const std::optional<std::pair<float, float>>& reached, bool last) {
            if (!reached) return std::string("-");
            return columnText(last ? reached->second : reached->first, 8, 2);
        };
        for (const LayerNumbers& l : layerNumbers(report))
            if (l.layer > 1)
                reach.add({std::to_string(l.layer), cell(l.reaches[endA], false),
                           cell(l.reaches[endA], true), cell(l.reaches[endB], false),
                           cell(l.reaches[endB], true)});
        text += reach.text();
    }
    for (const ImpossibleWave& wave : report.impossibleWaves)
        text +=
            "No head wave along layer " + std::to_string(wave.layer) + ": " + wave.reason + "\n";
    text += "\nFirst arrivals\n";
    TextTable arrivals({"Distance", "Forward", "Layer", "Reverse", "Layer"});
    for (const GeophoneArrivals& g : report.geophones)
        arrivals.add({columnText(g.distance, 8, 2), columnText(g.forward.time, 9, 3),
                      std::to_string(g.forward.layer), columnText(g.reverse.time, 9, 3),
                      std::to_string(g.reverse.layer)});
    text += arrivals.text();
    if (report.misfit) text += "\nPicks\n" + residualText(*report.misfit);
    return text;
}

// A reason may hold a comma; a quoted field keeps it one field.
std::string csvQuoted(const std::string& text) {
    // The field is wrapped in quotes and each quote inside it is doubled: a "b" c is written as "a
    // ""b"" c".
    std::string quoted = "\"";
    for (const char character : text)
        quoted += character == '"' ? "\"\"" : std::string(1, character);
    return quoted + "\"";
}

std::string reachCsv(const LayerNumbers& l) {
    std::string text;
    for (End end : bothEnds)
        text += l.reaches[end] ? "," + csvNumber(l.reaches[end]->first) + "," +
                                     csvNumber(l.reaches[end]->second)
                               : std::string(",,");
    return text;
}

std::string layersCsv(const TimesReport& report) {
    std::string text =
        "layer,velocity,dip_degrees,intercept_a,intercept_b,reciprocal,apparent_a,apparent_b";
    if (showsReach(report)) text += ",reaches_from_a,reaches_to_a,reaches_from_b,reaches_to_b";
    text += "\n";
    for (const LayerNumbers& l : layerNumbers(report))
        text += std::to_string(l.layer) + "," + csvNumber(l.velocity) + "," +
                (l.dipDegrees ? csvNumber(*l.dipDegrees) : "") + "," + csvNumber(l.interceptA) +
                "," + csvNumber(l.interceptB) + "," + csvNumber(l.reciprocal) + "," +
                csvNumber(l.apparentA) + "," + csvNumber(l.apparentB) +
                (showsReach(report) ? reachCsv(l) : std::string()) + "\n";
    return text;
}

std::string arrivalsCsv(const TimesReport& report) {
    std::string text = "distance,forward_time,forward_layer,reverse_time,reverse_layer\n";
    for (const GeophoneArrivals& g : report.geophones)
        text += csvNumber(g.distance) + "," + csvNumber(g.forward.time) + "," +
                std::to_string(g.forward.layer) + "," + csvNumber(g.reverse.time) + "," +
                std::to_string(g.reverse.layer) + "\n";
    return text;
}

std::string impossibleCsv(const TimesReport& report) {
    std::string text = "layer,reason\n";
    for (const ImpossibleWave& wave : report.impossibleWaves)
        text += std::to_string(wave.layer) + "," + csvQuoted(wave.reason) + "\n";
    return text;
}

std::string misfitCsv(const Misfit& misfit) {
    return "rms_ms,largest_residual_ms,picks\n" + csvNumber(static_cast<float>(misfit.rms)) + "," +
           csvNumber(static_cast<float>(misfit.largest)) + "," + std::to_string(misfit.counted) +
           "\n";
}

// One table with its header row, so that a CSV reader takes the whole stream as it is.
std::string asCsv(const TimesReport& report, CsvTable table) {
    switch (table) {
        case CsvTable::arrivals:
            return arrivalsCsv(report);
        case CsvTable::residuals:
            return report.misfit ? residualCsv(*report.misfit) : std::string();
        case CsvTable::misfit:
            return report.misfit ? misfitCsv(*report.misfit) : std::string();
        case CsvTable::impossible:
            return impossibleCsv(report);
        case CsvTable::layers:
            break;
    }
    return layersCsv(report);
}

nlohmann::ordered_json arrivalJson(const Arrival& arrival) {
    // A braced list of pairs that each start with a string becomes a JSON object, here one with
    // the keys time and layer.
    return {{"time", jsonNumber(arrival.time)}, {"layer", arrival.layer}};
}

// "picks": [...], "picks_counted", "rms_ms", "largest_residual_ms".
void addResidualJson(nlohmann::ordered_json& report, const Misfit& misfit) {
    nlohmann::ordered_json picks = nlohmann::ordered_json::array();
    for (const PickResidual& pick : misfit.residuals) {
        nlohmann::ordered_json entry{{"row", pick.row},
                                     {"distance", jsonNumber(pick.distance)},
                                     {"shot", shotName(pick.shot)},
                                     {"time", jsonNumber(pick.pickTime)},
                                     {"on_spread", pick.onSpread}};
        if (pick.onSpread) {
            entry["model"] = jsonNumber(pick.modelTime);
            entry["residual"] = jsonNumber(pick.residual);
            entry["layer"] = pick.layer;
        }
        picks.push_back(entry);
    }
    report["picks"] = picks;
    report["picks_counted"] = misfit.counted;
    report["rms_ms"] = jsonNumber(static_cast<float>(misfit.rms));
    report["largest_residual_ms"] = jsonNumber(static_cast<float>(misfit.largest));
}

std::string asJson(const TimesReport& report) {
    const ModelParameters& p = report.parameters;
    nlohmann::ordered_json json{{"units", p.unitsLabel},
                                {"spacing", jsonNumber(p.geophoneSpacing)},
                                {"geophones", static_cast<int>(p.geophoneCount)},
                                {"geometry", geometryName(report.geometry)},
                                {"spread_length", jsonNumber(report.model.spreadLength)},
                                {"layer_count", report.model.layerCount}};
    nlohmann::ordered_json layers = nlohmann::ordered_json::array();
    for (const LayerNumbers& l : layerNumbers(report)) {
        nlohmann::ordered_json layer{
            {"layer", l.layer},
            {"velocity", jsonNumber(l.velocity)},
            {"dip_degrees", l.dipDegrees ? nlohmann::ordered_json(jsonNumber(*l.dipDegrees))
                                         : nlohmann::ordered_json()},
            {"intercept_a", jsonNumber(l.interceptA)},
            {"intercept_b", jsonNumber(l.interceptB)},
            {"reciprocal", jsonNumber(l.reciprocal)},
            {"apparent_a", jsonNumber(l.apparentA)},
            {"apparent_b", jsonNumber(l.apparentB)}};
        if (showsReach(report))
            for (End end : bothEnds) {
                const std::string shot = end == endA ? "_a" : "_b";
                const auto& reached = l.reaches[end];
                layer["reaches_from" + shot] =
                    reached ? nlohmann::ordered_json(jsonNumber(reached->first))
                            : nlohmann::ordered_json();
                layer["reaches_to" + shot] =
                    reached ? nlohmann::ordered_json(jsonNumber(reached->second))
                            : nlohmann::ordered_json();
            }
        layers.push_back(layer);
    }
    json["layers"] = layers;
    if (report.geometry == Geometry::exact) {
        nlohmann::ordered_json impossible = nlohmann::ordered_json::array();
        for (const ImpossibleWave& wave : report.impossibleWaves)
            impossible.push_back({{"layer", wave.layer}, {"reason", wave.reason}});
        json["impossible_waves"] = impossible;
    }
    nlohmann::ordered_json arrivals = nlohmann::ordered_json::array();
    for (const GeophoneArrivals& g : report.geophones)
        arrivals.push_back({{"distance", jsonNumber(g.distance)},
                            {"forward", arrivalJson(g.forward)},
                            {"reverse", arrivalJson(g.reverse)}});
    json["first_arrivals"] = arrivals;
    if (report.misfit) addResidualJson(json, *report.misfit);
    return json.dump(2) + "\n";
}

}  // namespace

TimesReport timesReportOf(const ModelParameters& parameters, Geometry geometry,
                          const std::optional<PickRows>& picks) {
    // The members are initialised in the order they are declared. If evaluateModel throws, no
    // report is made, so a caller never gets one that is partly filled.
    TimesReport report{parameters, geometry, evaluateModel(parameters, geometry), {}, {}, {}};
    const LayerModel& model = report.model;
    report.impossibleWaves = impossibleWavesOf(parameters, geometry, model);
    // The count is stored as a float; the cast drops any fraction, and a count below 1 gives no
    // arrivals.
    const auto count = static_cast<int>(parameters.geophoneCount);
    for (int geophone = 0; geophone < count; ++geophone) {
        // Each distance is multiplied out rather than summed, so rounding does not build up along
        // the spread. With 12 geophones 10 apart it runs from 0 to 110, and both shots are
        // evaluated at that same distance.
        const float distance = static_cast<float>(geophone) * parameters.geophoneSpacing;
        report.geophones.push_back(
            {distance, firstArrival(model, endA, distance), firstArrival(model, endB, distance)});
    }
    // Without picks the misfit stays empty, and the writers leave out their pick sections on that
    // sign.
    if (picks) report.misfit = misfitOf(model, *picks);
    return report;
}

std::string timesReportText(const TimesReport& report, ReportFormat format, CsvTable table) {
    switch (format) {
        case ReportFormat::csv:
            return asCsv(report, table);
        case ReportFormat::json:
            return asJson(report);
        case ReportFormat::text:
            break;
    }
    return asText(report);
}

}  // namespace quentaro
