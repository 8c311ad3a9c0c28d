// The numbers behind a model display, for scripts: each layer's dip, intercept, reciprocal and
// apparent velocities, the first arrival at every geophone from both shots, and with picks
// their residuals.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/first_arrivals.h"
#include "evaluation/misfit.h"
#include "evaluation/model_evaluation.h"
#include "model/model_geometry.h"
#include "report/report_format.h"

namespace quentaro {

struct GeophoneArrivals {
    float distance = 0.0f;
    Arrival forward;
    Arrival reverse;
};

struct TimesReport {
    ModelParameters parameters;
    Geometry geometry = Geometry::classic;
    LayerModel model;
    std::vector<ImpossibleWave> impossibleWaves;  // their numbers are 0, they arrive nowhere
    std::vector<GeophoneArrivals> geophones;      // 0, spacing, ... spread length
    std::optional<Misfit> misfit;                 // with picks
};

// Computes the model through evaluateModel; a model that cannot be computed throws
// ModelRefused.
TimesReport timesReportOf(const ModelParameters& parameters, Geometry geometry,
                          const std::optional<PickRows>& picks);

// The tables of the CSV form, one to a stream; residuals and misfit need picks.
enum class CsvTable { layers, arrivals, residuals, misfit, impossible };

constexpr std::optional<CsvTable> csvTableNamed(std::string_view name) {
    if (name == "layers") return CsvTable::layers;
    if (name == "arrivals") return CsvTable::arrivals;
    if (name == "residuals") return CsvTable::residuals;
    if (name == "misfit") return CsvTable::misfit;
    if (name == "impossible") return CsvTable::impossible;
    return std::nullopt;
}

// `table` chooses what the CSV form holds; text and JSON hold everything.
std::string timesReportText(const TimesReport& report, ReportFormat format,
                            CsvTable table = CsvTable::layers);

}  // namespace quentaro
