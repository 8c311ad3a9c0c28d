// Every form has one row per geophone; a refractor without a depth at a geophone shows "-"
// (text), an empty field (CSV) or null (JSON) with its reason, never a number made up for it.
// Positions keep the survey's own frame and every digit down to millimetres.
#include "report/depths_report.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "depths/refractor_name.h"
#include "exchange/position_text.h"
#include "report/report_numbers.h"

namespace quentaro {
namespace {

using Json = nlohmann::ordered_json;

// Builds the depths report as text, CSV or JSON from one unchanged section; depthsReportText picks
// the form. Each form walks the geophones by index and, at each, the refractors in section order,
// so a refractor's per-geophone lists are read at the same index as the positions. A missing value
// is an empty optional or a number that is not finite, and this test settles the second case for
// the helpers that follow. A refractor can fail at its delays or later at its depths, and the
// forms keep the two apart.
bool measured(double value) {
    return std::isfinite(value);
}

// A number that is not finite gives an empty field, so the commas around it still hold its column.
std::string csvOf(double value) {
    return measured(value) ? csvNumber(static_cast<float>(value)) : std::string();
}

// Takes an optional so that one function serves both kinds of value: a plain double converts to a
// filled optional, and then only the finite test can make it null.
Json jsonOf(const std::optional<double>& value) {
    return value && measured(*value) ? Json(jsonNumber(static_cast<float>(*value))) : Json(nullptr);
}

// A position as JSON: the double nearest its millimetre text.
Json jsonPosition(double value) {
    // The finite test comes first, so std::stod sees only the text of a real position.
    return measured(value) ? Json(std::stod(positionText(value))) : Json(nullptr);
}

// The flags are tried in order: a velocity from the model is named as such even if it is also
// held, and the error is printed only when neither flag is set.
std::string velocityWords(const RefractorDelays& d) {
    std::string words = "V" + std::to_string(d.layer) + " = " + sentenceNumber(d.velocity, 4);
    if (d.velocityFromModel) return words + " (the model's: the picks alone do not give it)";
    if (d.velocityHeld) return words + " (held)";
    return words + " +- " + sentenceNumber(d.velocityError, 4);
}

std::string refractorLine(const SectionRefractor& r) {
    const RefractorDelays& d = r.delays;
    std::string line = refractorTitle(d.layer) + " (top of layer " + std::to_string(d.layer) + ")";
    // Without delays the line ends here, before the method and velocity are read. Undetermined
    // depths are milder: the velocity is still printed and the reason is added at the end of the
    // line.
    if (d.undetermined) return line + ": not determined: " + *d.undetermined + "\n";
    line += ", " + d.method + ": " + velocityWords(d);
    // Only the time is tested, yet the mismatch is read with it, so whoever fills the delays must
    // set both or neither.
    if (d.reciprocalTime)
        line += ", reciprocal time " + sentenceNumber(*d.reciprocalTime, 2) + " ms, mismatch " +
                sentenceNumber(*d.reciprocalMismatch, 2) + " ms";
    if (r.depths.undetermined) line += "; no depths: " + *r.depths.undetermined;
    return line + "\n";
}

// The reasons of a geophone's row, each after its refractor's number where there are several.
std::string rowNote(const DepthSection& section, std::size_t g) {
    std::string note;
    for (const SectionRefractor& r : section.refractors) {
        // A refractor without any depths has given its reason in the heading, so it is not
        // repeated on each row. The size test lets a reason list be shorter than the geophone
        // list.
        if (r.depths.undetermined || g >= r.depths.reason.size() || r.depths.reason[g].empty())
            continue;
        if (!note.empty()) note += "; ";
        // With two refractors whose layers are 2 and 3, a note can read "1: ...; 2: ...", which
        // are the numbers in the column headings when layers follow on from 2.
        if (section.refractors.size() > 1) note += std::to_string(r.delays.layer - 1) + ": ";
        note += r.depths.reason[g];
    }
    return note;
}

std::string positionColumn(double value, std::size_t width) {
    return padded(positionText(value), width);
}

std::string headingOf(const DepthSection& section) {
    std::string text = "Depths under " + std::to_string(section.geophoneX.size()) +
                       " geophones from " + std::to_string(section.shotX.size()) + " shots\n";
    // An empty layersSource is worded as "the model" here, while the JSON form passes the empty
    // string through.
    text += "Layer 1: V1 = " + sentenceNumber(section.topVelocity, 4) + " (from " +
            (section.layersSource.empty() ? std::string("the model") : section.layersSource) +
            "; velocities in distance per ms)\n";
    for (const SectionRefractor& r : section.refractors) text += refractorLine(r);
    return text;
}

std::string textOf(const DepthSection& section) {
    std::string text = headingOf(section);
    text += "\n" + padded("x", 12) + padded("elev", 10);
    // Each refractor takes 10 + 7 + 10 + 6 = 33 characters, after 22 for the position and
    // elevation. The row loop must use the same widths, or the headings drift from their values.
    for (std::size_t k = 1; k <= section.refractors.size(); ++k) {
        const std::string n = std::to_string(k);
        text +=
            padded("depth" + n, 10) + padded("+-", 7) + padded("elev" + n, 10) + padded("picks", 6);
    }
    text += "  note\n";
    for (std::size_t g = 0; g < section.geophoneX.size(); ++g) {
        text += positionColumn(section.geophoneX[g], 12) +
                positionColumn(section.geophoneElevation[g], 10);
        for (const SectionRefractor& r : section.refractors) {
            // The depth, error and pick lists are indexed even for an undetermined refractor, so
            // each needs an entry for every geophone.
            const auto& depth = r.depths.depth[g];
            const double error = r.depths.depthError[g];
            // The last column is the refractor's elevation, not its depth: ground at 100 with a
            // depth of 12.5 gives 87.5. A depth whose error is not finite keeps its value and
            // shows "-" for the error.
            if (depth)
                text += columnText(*depth, 10, 2) +
                        (measured(error) ? columnText(error, 7, 2) : padded("-", 7)) +
                        columnText(section.geophoneElevation[g] - *depth, 10, 2);
            else
                text += padded("-", 10) + padded("", 7) + padded("-", 10);
            // The number of picks stands outside the test, so a geophone without a depth still
            // shows how many it had.
            text += padded(std::to_string(r.delays.picks[g]), 6);
        }
        const std::string note = rowNote(section, g);
        text += note.empty() ? "\n" : "  " + note + "\n";
    }
    return text;
}

// Quotes a field only when a comma, quote or line break would split it, and doubles the quotes
// inside: the text a "b", c becomes "a ""b"", c".
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string csvTable(const DepthSection& section) {
    std::string text = "x,elevation";
    for (std::size_t k = 1; k <= section.refractors.size(); ++k) {
        const std::string n = std::to_string(k);
        text +=
            ",depth_" + n + ",depth_error_" + n + ",elevation_" + n + ",picks_" + n + ",note_" + n;
    }
    text += "\n";
    for (std::size_t g = 0; g < section.geophoneX.size(); ++g) {
        text +=
            positionText(section.geophoneX[g]) + "," + positionText(section.geophoneElevation[g]);
        for (const SectionRefractor& r : section.refractors) {
            const auto& depth = r.depths.depth[g];
            // Each value brings its own leading comma, so three commas stand for the empty depth,
            // error and elevation. With the picks and the note that makes five fields a refractor
            // in either case, matching the heading.
            text += depth ? "," + csvOf(*depth) + "," + csvOf(r.depths.depthError[g]) + "," +
                                positionText(section.geophoneElevation[g] - *depth)
                          : std::string(",,,");
            text += "," + std::to_string(r.delays.picks[g]) + ",";
            // The table has no heading lines to hold a refractor's overall reason, so it is
            // repeated in the note of every geophone.
            text += csvField(r.depths.undetermined ? *r.depths.undetermined : r.depths.reason[g]);
        }
        text += "\n";
    }
    return text;
}

Json refractorJson(const DepthSection& section, const SectionRefractor& r) {
    const RefractorDelays& d = r.delays;
    // A velocity may be finite though the delays are undetermined; it is then withheld as null
    // together with its error. The "determined" field below speaks of the depths instead, so it
    // can be false beside a known velocity.
    const bool known = measured(d.velocity) && !d.undetermined;
    Json shotDelays = Json::array();
    // Shots without a delay are left out rather than given null, so each entry carries its shot's
    // x and its place in the list is not the shot number.
    for (std::size_t s = 0; s < r.residuals.shotDelay.size(); ++s)
        if (r.residuals.shotDelay[s])
            shotDelays.push_back({{"x", jsonPosition(section.shotX[s])},
                                  {"delay", jsonOf(r.residuals.shotDelay[s])}});
    return Json{{"layer", d.layer},
                {"method", d.method},
                {"determined", !r.depths.undetermined},
                {"reason", r.depths.undetermined ? Json(*r.depths.undetermined) : Json(nullptr)},
                {"velocity", known ? jsonOf(d.velocity) : Json(nullptr)},
                {"velocity_error", known ? jsonOf(d.velocityError) : Json(nullptr)},
                {"velocity_from_model", d.velocityFromModel},
                {"velocity_held", d.velocityHeld},
                {"reciprocal_time", jsonOf(d.reciprocalTime)},
                {"reciprocal_mismatch", jsonOf(d.reciprocalMismatch)},
                {"shot_delays", shotDelays}};
}

Json reciprocalJson(const DepthSection& section) {
    // Starting from Json::array() makes a section without pairs print [], where a default Json
    // would print null.
    Json pairs = Json::array();
    for (const ReciprocalPair& pair : section.reciprocals)
        pairs.push_back({{"first_x", jsonPosition(section.shotX[pair.first])},
                         {"second_x", jsonPosition(section.shotX[pair.second])},
                         {"there", jsonOf(pair.there)},
                         {"back", jsonOf(pair.back)},
                         {"mismatched", pair.mismatched}});
    return pairs;
}

Json geophoneJson(const DepthSection& section, std::size_t g) {
    Json depths = Json::array();
    Json errors = Json::array();
    Json elevations = Json::array();
    Json picks = Json::array();
    Json reasons = Json::array();
    // Each pass adds exactly one entry to all five arrays, null where there is none, so entry k of
    // any of them belongs to entry k of the report's refractors.
    for (const SectionRefractor& r : section.refractors) {
        const auto& depth = r.depths.depth[g];
        depths.push_back(jsonOf(depth));
        errors.push_back(depth ? jsonOf(r.depths.depthError[g]) : Json(nullptr));
        elevations.push_back(depth ? jsonPosition(section.geophoneElevation[g] - *depth)
                                   : Json(nullptr));
        picks.push_back(r.delays.picks[g]);
        // The refractor's overall reason takes precedence over the geophone's own; an empty reason
        // becomes null.
        const std::string& reason =
            r.depths.undetermined ? *r.depths.undetermined : r.depths.reason[g];
        reasons.push_back(reason.empty() ? Json(nullptr) : Json(reason));
    }
    return Json{{"x", jsonPosition(section.geophoneX[g])},
                {"elevation", jsonPosition(section.geophoneElevation[g])},
                {"depths", depths},
                {"depth_errors", errors},
                {"refractor_elevations", elevations},
                {"picks", picks},
                {"reasons", reasons}};
}

std::string jsonText(const DepthSection& section) {
    Json refractors = Json::array();
    for (const SectionRefractor& r : section.refractors)
        refractors.push_back(refractorJson(section, r));
    Json geophones = Json::array();
    for (std::size_t g = 0; g < section.geophoneX.size(); ++g)
        geophones.push_back(geophoneJson(section, g));
    Json shots = Json::array();
    for (double x : section.shotX) shots.push_back(jsonPosition(x));
    const Json json{{"layers_from", section.layersSource},
                    {"top_velocity", jsonOf(section.topVelocity)},
                    {"shots", shots},
                    {"refractors", refractors},
                    {"reciprocal_pairs", reciprocalJson(section)},
                    {"geophones", geophones}};
    // With its default settings dump throws on a string that is not valid UTF-8, so reasons and
    // source names must be.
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
