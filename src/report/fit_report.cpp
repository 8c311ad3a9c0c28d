// The fit report as text: the chosen model first, then the evidence for it.
#include "report/fit_report.h"

#include "console/number_text.h"
#include "report/report_numbers.h"
#include "report/residual_report.h"
#include "report/text_table.h"

namespace quentaro {
namespace {

// Joins the fit report from blocks of text whose helpers end their own last line, so fitReportText
// only adds headings and blank lines between them. It takes the chosen candidate out of the
// outcome and hands it on for the exact values, the reciprocal time and the residuals;
// candidatesText alone goes through the other candidates too.
std::string valuesLine(const std::string& name, std::size_t count, auto&& valueAt) {
    std::string line = name;
    for (std::size_t entry = 1; entry <= count; ++entry)
        line += " " + exactNumberText(valueAt(entry));
    return line + "\n";
}

std::string exactValues(const FitCandidate& fit) {
    const auto n = static_cast<std::size_t>(fit.layerCount);
    const auto& p = fit.parameters;
    std::string text =
        valuesLine("Velocities:", n, [&p](std::size_t i) { return p.layerVelocity[i]; });
    // The lowest layer has no base and so no thickness: 3 layers give three velocities but two
    // thicknesses per end, and a single layer gives no thickness lines at all.
    if (n > 1) {
        text += valuesLine("Thicknesses at A:", n - 1,
                           [&p](std::size_t m) { return p.layerThickness[m][endA]; });
        text += valuesLine("Thicknesses at B:", n - 1,
                           [&p](std::size_t m) { return p.layerThickness[m][endB]; });
    }
    return text;
}

std::string reciprocalText(const FitSetup& setup, const FitCandidate& fit) {
    const auto picks = reciprocalPicksOf(setup.picks, fit.model.spreadLength);
    if (!picks)
        return "Reciprocal time: the picks hold no forward pick at B and reverse pick at A\n";
    // The mismatch keeps its sign: 52.5 ms forward against 50 ms in reverse gives 2.5, the other
    // way round -2.5.
    return "Reciprocal time: forward pick at B " + plainNumberText(picks->forwardAtB) +
           " ms, reverse pick at A " + plainNumberText(picks->reverseAtA) + " ms, mismatch " +
           plainNumberText(picks->forwardAtB - picks->reverseAtA) + " ms\n";
}

std::string candidatesText(const FitOutcome& outcome) {
    TextTable table({"Layers", "RMS (ms)", "Largest (ms)", "Criterion", ""});
    for (std::size_t at = 0; at < outcome.candidates.size(); ++at) {
        const FitCandidate& c = outcome.candidates[at];
        // A layer count that could not be fitted keeps its row, with dashes for the numbers. Its
        // note goes in the last column, which TextTable does not pad, so a long one leaves the
        // other columns in place.
        if (!c.fitted) {
            table.add({std::to_string(c.layerCount), "-", "-", "-", c.note});
            continue;
        }
        table.add({std::to_string(c.layerCount), columnText(c.misfit.rms, 8, 3),
                   columnText(c.misfit.largest, 8, 3), columnText(c.criterion, 9, 1),
                   at == outcome.chosen ? "chosen" : ""});
    }
    return table.text();
}

}  // namespace

std::string fitReportText(const FitOutcome& outcome, const FitSetup& setup,
                          const std::string& menuText) {
    // The index is not checked here: the caller must pass an outcome with at least one candidate
    // and with chosen pointing at one of them.
    const FitCandidate& fit = outcome.candidates[outcome.chosen];
    std::string text = "Fitted model: " + std::to_string(fit.layerCount) +
                       (fit.layerCount == 1 ? " layer; " : " layers; ") +
                       spreadDescription(fit.parameters, fit.model.spreadLength, setup.geometry) +
                       "\n\n" + menuText + "\n" + exactValues(fit) + "\nRMS misfit " +
                       sentenceNumber(fit.misfit.rms, 3) + " ms, largest residual " +
                       sentenceNumber(fit.misfit.largest, 3) + " ms, over " +
                       std::to_string(fit.misfit.counted) + " picks\n" + reciprocalText(setup, fit);
    text += "\nLayer counts tried\n" + candidatesText(outcome);
    return text + "\nPicks\n" + residualText(fit.misfit);
}

}  // namespace quentaro
