// Residual rows as text and CSV (the JSON is built with the rest of the times report); a pick
// beyond the spread shows "outside" instead of a model time, and is not counted.
#include "report/residual_report.h"

#include "report/report_numbers.h"
#include "report/text_table.h"

namespace quentaro {

// Writes one Misfit as a text table, as CSV rows or as JSON keys, with the residuals in their
// stored order. Nothing is recomputed: model times, layers, RMS and count are printed as the
// misfit holds them. Each form tests onSpread before it uses a pick's model time, residual or
// layer.
std::string shotName(End shot) {
    return shot == endA ? "forward" : "reverse";
}

std::string residualText(const Misfit& misfit) {
    TextTable table({"Row", "Distance", "Shot", "Pick", "Model", "Residual", "Layer"});
    for (const PickResidual& pick : misfit.residuals) {
        const bool on = pick.onSpread;
        table.add(
            {std::to_string(pick.row), columnText(pick.distance, 8, 2), shotName(pick.shot),
             columnText(pick.pickTime, 8, 3), on ? columnText(pick.modelTime, 8, 3) : "outside",
             on ? columnText(pick.residual, 8, 3) : "-", on ? std::to_string(pick.layer) : "-"});
    }
    return table.text() + "RMS misfit " + sentenceNumber(misfit.rms, 3) + " ms, largest residual " +
           sentenceNumber(misfit.largest, 3) + " ms, over " + picksText(misfit.counted) + "\n";
}

std::string residualCsv(const Misfit& misfit) {
    std::string text = "row,distance,shot,pick,model,residual,layer\n";
    for (const PickResidual& pick : misfit.residuals) {
        text += std::to_string(pick.row) + "," + csvNumber(pick.distance) + "," +
                shotName(pick.shot) + "," + csvNumber(pick.pickTime) + ",";
        // Each row keeps the seven fields of the header. Off the spread, the comma already written
        // after the pick time and these two leave model, residual and layer empty.
        if (pick.onSpread)
            text += csvNumber(pick.modelTime) + "," + csvNumber(pick.residual) + "," +
                    std::to_string(pick.layer);
        else
            text += ",,";
        text += "\n";
    }
    return text;
}

}  // namespace quentaro
