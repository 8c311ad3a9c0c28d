// The fit report as text: the chosen model first, then the evidence for it. Values carry
// three decimals and their units, the model's label or "units" where it has none.
#include "report/fit_report.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "fit/count_search.h"
#include "report/report_numbers.h"
#include "report/residual_report.h"
#include "report/text_table.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

// Turns a finished fit into a text report or a JSON one without changing the fit. Both take the
// candidate at outcome.chosen, so the list must not be empty and the index must lie within it.
// Layers are numbered from 1 in the lists they read, and the last layer has a velocity but no
// thickness or base. Whether a value is determined is looked up by name, such as "V2" or "HA1", so
// the names built here must be spelled as the fit spells them. The helpers return finished lines,
// which fitReportText joins in reading order.
std::string unitsOf(const FitSetup& setup) {
    return setup.start.unitsLabel.empty() ? "units" : setup.start.unitsLabel;
}

bool named(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A name missing from the list counts as determined, so a misspelt name would silently lose its
// mark.
bool determined(const FitCandidate& fit, const std::string& name) {
    return !named(fit.notDetermined, name);
}

// How the report marks a value: nothing when determined, else why not in brief.
std::string undeterminedMark(const FitCandidate& fit, const std::string& name) {
    // atBound is consulted only for names already listed as not determined; a name in atBound
    // alone gets no mark.
    if (determined(fit, name)) return "";
    return named(fit.atBound, name) ? "not determined (at the bound)" : "not determined";
}

std::string withError(double value, double error, const std::string& unit) {
    std::string text = sentenceNumber(value, 3);
    // An error that is not finite is dropped along with its sign, leaving the value and its unit.
    if (std::isfinite(error)) text += " \u00b1 " + sentenceNumber(error, 3);
    return text + " " + unit;
}

std::string thicknessText(const FitCandidate& fit, std::size_t m, const std::string& units) {
    const auto& p = fit.parameters;
    // The two ends are separate unknowns, "HA" and "HB" with the layer's number, so one can be
    // marked while the other is not.
    std::string text =
        "H" + std::to_string(m) + " = at A " +
        withError(static_cast<double>(p.layerThickness[m][endA]), fit.errors.thicknessA[m], units);
    if (!determined(fit, "HA" + std::to_string(m))) text += " (not determined)";
    text += ", at B " + withError(static_cast<double>(p.layerThickness[m][endB]),
                                  fit.errors.thicknessB[m], units);
    if (!determined(fit, "HB" + std::to_string(m))) text += " (not determined)";
    return text + "\n";
}

std::string interfacesText(const FitCandidate& fit, const std::string& units) {
    std::string text;
    float depthA = 0.0f;
    float depthB = 0.0f;
    // The depths are running sums of the thicknesses above each base: 2 and 3 at A put the base of
    // layer 1 at 2 and that of layer 2 at 5. A fit of one layer skips the loop and gives no text.
    for (std::size_t m = 1; m < static_cast<std::size_t>(fit.layerCount); ++m) {
        depthA += fit.parameters.layerThickness[m][endA];
        depthB += fit.parameters.layerThickness[m][endB];
        text += "Base of layer " + std::to_string(m) + ": dip " +
                sentenceNumber(static_cast<double>(degreesOf(fit.model.interfaceDip[m])), 3) +
                " degrees, depth " + sentenceNumber(static_cast<double>(depthA), 3) + " " + units +
                " below A, " + sentenceNumber(static_cast<double>(depthB), 3) + " " + units +
                " below B\n";
    }
    return text;
}

std::string valuesText(const FitCandidate& fit, const std::string& units) {
    const auto n = static_cast<std::size_t>(fit.layerCount);
    std::string text;
    // With three layers this prints V1 to V3, and the next loop H1 and H2.
    for (std::size_t i = 1; i <= n; ++i)
        text += velocityLine(i, static_cast<double>(fit.parameters.layerVelocity[i]),
                             fit.errors.velocity[i], units,
                             undeterminedMark(fit, "V" + std::to_string(i)));
    for (std::size_t m = 1; m < n; ++m) text += thicknessText(fit, m, units);
    text += interfacesText(fit, units);
    for (const std::string& warning : fit.warnings) text += "Warning: " + warning + "\n";
    if (!fit.notDetermined.empty()) {
        text += "Not determined:";
        for (const std::string& name : fit.notDetermined) text += " " + name;
        text += "\n";
    }
    return text;
}

std::string reciprocalText(const FitSetup& setup, const FitCandidate& fit) {
    // Both picks are needed for a comparison, so an empty result gets a sentence of its own. The
    // mismatch below keeps its sign: 80 ms forward and 82 ms reverse give -2.
    const auto picks = reciprocalPicksOf(setup.picks, fit.model.spreadLength);
    if (!picks)
        return "Reciprocal time: the picks hold no forward pick at B and reverse pick at A\n";
    return "Reciprocal time: forward pick at B " + plainNumberText(picks->forwardAtB) +
           " ms, reverse pick at A " + plainNumberText(picks->reverseAtA) + " ms, mismatch " +
           plainNumberText(picks->forwardAtB - picks->reverseAtA) + " ms\n";
}

std::string firstArrivalsText(const FitCandidate& fit) {
    // Each layer's pair is its number of first arrivals from the forward shot, then from the
    // reverse one.
    std::string text = "First arrivals (forward, reverse):";
    for (std::size_t i = 1; i <= static_cast<std::size_t>(fit.layerCount); ++i)
        text += (i == 1 ? " layer " : "; layer ") + std::to_string(i) + " " +
                std::to_string(fit.firstArrivals[i][endA]) + ", " +
                std::to_string(fit.firstArrivals[i][endB]);
    return text + "\n";
}

std::string outliersText(const FitCandidate& fit) {
    // The scale is raised to smallestScale if it lies below, so a nearly perfect fit still has a
    // usable limit. The limit is worded from the same constants that name the rule, and the rule
    // is printed even when there are no outliers.
    const std::string beyond =
        sentenceNumber(outlierBeyond(std::max(fit.robustScale, smallestScale)), 3);
    const std::string rule =
        "residual beyond " + beyond + " ms: " + sentenceNumber(outlierScales, 0) +
        " robust scales, at least " + sentenceNumber(smallestOutlier, 0) + " ms";
    if (fit.outliers.empty()) return "Outliers (" + rule + "): none\n";
    TextTable table({"Geophone", "Distance", "Shot", "Residual (ms)"});
    for (const PickResidual& r : fit.outliers)
        table.add({std::to_string(r.row), columnText(r.distance, 9, 3), shotName(r.shot),
                   columnText(r.residual, 9, 3)});
    return "Outliers (" + rule + "; they weigh nothing in the model and its errors)\n" +
           table.text();
}

std::string candidatesText(const FitOutcome& outcome) {
    TextTable table({"Layers", "RMS (ms)", "Robust (ms)", "Criterion", ""});
    for (const FitCandidate& c : outcome.candidates) {
        const std::string verdict = c.taken ? "taken" : "not taken: " + c.why;
        // A count that could not be fitted has no numbers to show, so its row has dashes and its
        // note in place of the verdict. The four dashes and the note fill the five columns of the
        // heading.
        if (!c.fitted) {
            table.add({std::to_string(c.layerCount), "-", "-", "-", c.note});
            continue;
        }
        table.add({std::to_string(c.layerCount), columnText(c.misfit.rms, 8, 3),
                   columnText(c.robustScale, 8, 3), columnText(c.criterion, 9, 1), verdict});
    }
    return table.text();
}

nlohmann::ordered_json errorJson(double error) {
    // A default ordered_json is null, which tells a reader that there is no error estimate; zero
    // would claim an exact value.
    return std::isfinite(error) ? nlohmann::ordered_json(error) : nlohmann::ordered_json();
}

}  // namespace

// The model explains the picks to their noise when its residual scale stays within half as
// much again of the picks' scatter about their neighbours; beyond that the interfaces bend.
std::optional<std::string> planeNote(const FitOutcome& outcome, const FitCandidate& fit) {
    // Written as a negated "greater than" so that a NaN on either side gives no note. With a
    // scatter of 2 ms the limit is 3 ms: a scale of 3 gives nothing, and a scale of 4 gives a note
    // with the ratio 2.
    if (!(fit.robustScale > 1.5 * outcome.scatter)) return std::nullopt;
    // A scatter below the rounding of printed picks gives no ratio worth printing.
    const std::string times = outcome.scatter >= 0.005
                                  ? sentenceNumber(fit.robustScale / outcome.scatter, 1) + " times"
                                  : "far above";
    return "the residuals (" + sentenceNumber(fit.robustScale, 2) + " ms) are " + times +
           " the picks' own scatter (" + sentenceNumber(outcome.scatter, 2) +
           " ms): the interfaces are not plane along this spread; `quentaro depths` gives the "
           "depth under every geophone";
}

std::string velocityLine(std::size_t layer, double value, double error, const std::string& units,
                         const std::string& undetermined) {
    // Velocities are held per millisecond, so the factor 1000 gives the second figure: 1.5 m/ms is
    // 1500 m/s. An empty mark means determined and adds nothing after the bracket.
    return "V" + std::to_string(layer) + " = " + withError(value, error, units + "/ms") + " (" +
           sentenceNumber(1000.0 * value, 0) + " " + units + "/s)" +
           (undetermined.empty() ? "" : ", " + undetermined) + "\n";
}

std::string fitReportText(const FitOutcome& outcome, const FitSetup& setup,
                          const std::string& menuText) {
    // A reference into the outcome's list, used down to the last line, so the outcome must stay in
    // place meanwhile.
    const FitCandidate& fit = outcome.candidates[outcome.chosen];
    const std::string units = unitsOf(setup);
    std::string text = "Fitted model: " + std::to_string(fit.layerCount) +
                       (fit.layerCount == 1 ? " layer; " : " layers; ") +
                       spreadDescription(fit.parameters, fit.model.spreadLength, setup.geometry) +
                       "\n\n" + menuText + "\n" + valuesText(fit, units) + "\nRMS misfit " +
                       sentenceNumber(fit.misfit.rms, 3) + " ms, largest residual " +
                       sentenceNumber(fit.misfit.largest, 3) + " ms, over " +
                       picksText(fit.misfit.counted) + "\n" + "Robust scale of the residuals " +
                       sentenceNumber(fit.robustScale, 3) +
                       " ms; scatter of the picks about their neighbours " +
                       sentenceNumber(outcome.scatter, 3) + " ms\n";
    // The note and the unexplained text appear only when there is something to say; the
    // reciprocal, arrival and outlier parts below print a line in every case.
    if (const auto note = planeNote(outcome, fit)) text += "Note: " + *note + "\n";
    if (!outcome.unexplained.empty()) text += "Not explained: " + outcome.unexplained + "\n";
    text += reciprocalText(setup, fit) + firstArrivalsText(fit) + outliersText(fit);
    // The other candidates come after the chosen model, and the pick by pick residuals last, as
    // the longest part.
    text += "\nLayer counts tried\n" + candidatesText(outcome);
    return text + "\nPicks\n" + residualText(fit.misfit);
}

std::string fitReportJson(const FitOutcome& outcome, const FitSetup& setup) {
    const FitCandidate& fit = outcome.candidates[outcome.chosen];
    const auto n = static_cast<std::size_t>(fit.layerCount);
    const auto& p = fit.parameters;
    using Json = nlohmann::ordered_json;
    Json velocities = Json::array(), velocityErrors = Json::array(), thicknessA = Json::array(),
         thicknessAErrors = Json::array(), thicknessB = Json::array(),
         thicknessBErrors = Json::array(), dips = Json::array(), arrivals = Json::array();
    // The source lists are read from index 1 but the JSON arrays start at 0, so entry 0 of
    // "velocities" is layer 1. Errors are pushed in the same pass, null where unknown, to keep
    // both arrays equally long.
    for (std::size_t i = 1; i <= n; ++i) {
        velocities.push_back(jsonNumber(p.layerVelocity[i]));
        velocityErrors.push_back(errorJson(fit.errors.velocity[i]));
        arrivals.push_back(Json::array({fit.firstArrivals[i][endA], fit.firstArrivals[i][endB]}));
    }
    // One entry for each layer that has a base: n layers give n - 1 thicknesses at each end and n
    // - 1 dips, and a single layer gives empty arrays.
    for (std::size_t m = 1; m < n; ++m) {
        thicknessA.push_back(jsonNumber(p.layerThickness[m][endA]));
        thicknessAErrors.push_back(errorJson(fit.errors.thicknessA[m]));
        thicknessB.push_back(jsonNumber(p.layerThickness[m][endB]));
        thicknessBErrors.push_back(errorJson(fit.errors.thicknessB[m]));
        dips.push_back(jsonNumber(degreesOf(fit.model.interfaceDip[m])));
    }
    Json outliers = Json::array();
    // The distance shown in the text table is left out here; the geophone number and the shot
    // identify the pick.
    for (const PickResidual& r : fit.outliers)
        outliers.push_back({{"geophone", r.row},
                            {"shot", shotName(r.shot)},
                            {"residual_ms", jsonNumber(r.residual)}});
    Json candidates = Json::array();
    // A candidate that was not fitted stays in the list with a null misfit, so a reader must test
    // for null before comparing.
    for (const FitCandidate& c : outcome.candidates)
        candidates.push_back({{"layers", c.layerCount},
                              {"robust_misfit", c.fitted ? Json(c.robustScale) : Json()},
                              {"taken", c.taken},
                              {"why", c.why}});
    // Where the text report drops a line, the JSON keeps its key: no plane note gives an empty
    // string and no warnings an empty array, so the set of keys does not depend on the fit.
    const Json report{{"layers", fit.layerCount},
                      {"geometry", std::string(geometryName(setup.geometry))},
                      {"rms_ms", fit.misfit.rms},
                      {"robust_scale_ms", fit.robustScale},
                      {"scatter_ms", outcome.scatter},
                      {"plane_note", planeNote(outcome, fit).value_or("")},
                      {"unexplained", outcome.unexplained},
                      {"largest_ms", fit.misfit.largest},
                      {"velocities", velocities},
                      {"velocity_errors", velocityErrors},
                      {"thickness_a", thicknessA},
                      {"thickness_a_errors", thicknessAErrors},
                      {"thickness_b", thicknessB},
                      {"thickness_b_errors", thicknessBErrors},
                      {"dips_deg", dips},
                      {"first_arrivals", arrivals},
                      {"not_determined", fit.notDetermined},
                      {"at_bound", fit.atBound},
                      {"outliers", outliers},
                      {"candidates", candidates},
                      {"warnings", fit.warnings}};
    return report.dump(2) + "\n";
}

}  // namespace quentaro
