// Every form has one row per geophone; a refractor without a depth at a geophone shows an empty
// field (text, CSV) or null (JSON), never a number made up for it.
#include "report/depths_report.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "depths/refractor_name.h"
#include "report/report_numbers.h"

namespace quentaro {
namespace {

std::string csvOf(double value) {
    return csvNumber(static_cast<float>(value));
}

nlohmann::ordered_json jsonOf(const std::optional<double>& value) {
    return value ? nlohmann::ordered_json(jsonNumber(static_cast<float>(*value)))
                 : nlohmann::ordered_json(nullptr);
}

std::string refractorLine(const SectionRefractor& r) {
    const RefractorDelays& d = r.delays;
    std::string line = refractorTitle(d.layer) + " (top of layer " + std::to_string(d.layer) +
                       "), " + d.method + ": V" + std::to_string(d.layer) + " = " +
                       sentenceNumber(d.velocity, 4) + " +- " + sentenceNumber(d.velocityError, 4);
    if (d.reciprocalTime)
        line += ", reciprocal time " + sentenceNumber(*d.reciprocalTime, 2) + " ms, mismatch " +
                sentenceNumber(*d.reciprocalMismatch, 2) + " ms";
    return line + "\n";
}

std::string textOf(const DepthSection& section) {
    std::string text = "Depths under " + std::to_string(section.geophoneX.size()) +
                       " geophones from " + std::to_string(section.shotX.size()) + " shots\n";
    text += "Layer 1: V1 = " + sentenceNumber(section.topVelocity, 4) +
            " (from the model; velocities in distance per ms)\n";
    for (const SectionRefractor& r : section.refractors) text += refractorLine(r);
    text += "\n" + padded("x", 9) + padded("elev", 9);
    for (std::size_t k = 1; k <= section.refractors.size(); ++k) {
        const std::string n = std::to_string(k);
        text +=
            padded("depth" + n, 10) + padded("+-", 7) + padded("elev" + n, 10) + padded("picks", 6);
    }
    text += "\n";
    for (std::size_t g = 0; g < section.geophoneX.size(); ++g) {
        text +=
            columnText(section.geophoneX[g], 9, 2) + columnText(section.geophoneElevation[g], 9, 2);
        for (const SectionRefractor& r : section.refractors) {
            const auto& depth = r.depths.depth[g];
            if (depth)
                text += columnText(*depth, 10, 2) + columnText(r.depths.depthError[g], 7, 2) +
                        columnText(section.geophoneElevation[g] - *depth, 10, 2);
            else
                text += padded("-", 10) + padded("", 7) + padded("-", 10);
            text += padded(std::to_string(r.delays.picks[g]), 6);
        }
        text += "\n";
    }
    return text;
}

std::string csvTable(const DepthSection& section) {
    std::string text = "x,elevation";
    for (std::size_t k = 1; k <= section.refractors.size(); ++k) {
        const std::string n = std::to_string(k);
        text += ",depth_" + n + ",depth_error_" + n + ",elevation_" + n + ",picks_" + n;
    }
    text += "\n";
    for (std::size_t g = 0; g < section.geophoneX.size(); ++g) {
        text += csvOf(section.geophoneX[g]) + "," + csvOf(section.geophoneElevation[g]);
        for (const SectionRefractor& r : section.refractors) {
            const auto& depth = r.depths.depth[g];
            text += depth ? "," + csvOf(*depth) + "," + csvOf(r.depths.depthError[g]) + "," +
                                csvOf(section.geophoneElevation[g] - *depth)
                          : std::string(",,,");
            text += "," + std::to_string(r.delays.picks[g]);
        }
        text += "\n";
    }
    return text;
}

std::string jsonText(const DepthSection& section) {
    nlohmann::ordered_json refractors = nlohmann::ordered_json::array();
    for (const SectionRefractor& r : section.refractors) {
        nlohmann::ordered_json entry{
            {"layer", r.delays.layer},
            {"velocity", jsonNumber(static_cast<float>(r.delays.velocity))},
            {"velocity_error", jsonNumber(static_cast<float>(r.delays.velocityError))},
            {"method", r.delays.method},
            {"reciprocal_time", jsonOf(r.delays.reciprocalTime)},
            {"reciprocal_mismatch", jsonOf(r.delays.reciprocalMismatch)}};
        refractors.push_back(entry);
    }
    nlohmann::ordered_json geophones = nlohmann::ordered_json::array();
    for (std::size_t g = 0; g < section.geophoneX.size(); ++g) {
        nlohmann::ordered_json depths = nlohmann::ordered_json::array();
        nlohmann::ordered_json errors = nlohmann::ordered_json::array();
        nlohmann::ordered_json elevations = nlohmann::ordered_json::array();
        nlohmann::ordered_json picks = nlohmann::ordered_json::array();
        for (const SectionRefractor& r : section.refractors) {
            const auto& depth = r.depths.depth[g];
            depths.push_back(jsonOf(depth));
            errors.push_back(depth ? jsonOf(r.depths.depthError[g]) : jsonOf(std::nullopt));
            elevations.push_back(depth ? jsonOf(section.geophoneElevation[g] - *depth)
                                       : jsonOf(std::nullopt));
            picks.push_back(r.delays.picks[g]);
        }
        geophones.push_back(
            {{"x", jsonNumber(static_cast<float>(section.geophoneX[g]))},
             {"elevation", jsonNumber(static_cast<float>(section.geophoneElevation[g]))},
             {"depths", depths},
             {"depth_errors", errors},
             {"refractor_elevations", elevations},
             {"picks", picks}});
    }
    nlohmann::ordered_json json{
        {"top_velocity", jsonNumber(static_cast<float>(section.topVelocity))},
        {"refractors", refractors},
        {"geophones", geophones}};
    return json.dump(2) + "\n";
}

}  // namespace

std::string depthsReportText(const DepthSection& section, ReportFormat format) {
    switch (format) {
        case ReportFormat::csv:
            return csvTable(section);
        case ReportFormat::json:
            return jsonText(section);
        case ReportFormat::text:
            break;
    }
    return textOf(section);
}

}  // namespace quentaro
