// The depths command: its options; the picks as one reversed pair or as every shot of an .sgt
// file; the layers from a model file or the fit; each pick's layer; the depths, their report
// and the section picture.
#include "app/depths_command.h"

#include <array>
#include <cmath>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>

#include "app/command_line.h"
#include "app/command_picks.h"
#include "app/command_run.h"
#include "app/depths_options.h"
#include "app/figure_output.h"
#include "app/format_option.h"
#include "app/geometry_option.h"
#include "app/layer_count_option.h"
#include "app/picks_fit.h"
#include "app/shot_options.h"
#include "depths/depth_section.h"
#include "depths/fit_pair.h"
#include "depths/model_arrivals.h"
#include "depths/refractor_name.h"
#include "depths/survey_building.h"
#include "evaluation/model_evaluation.h"
#include "exchange/model_file_store.h"
#include "exchange/pick_source.h"
#include "exchange/position_text.h"
#include "figures/section_figure.h"
#include "figures/times_figure.h"
#include "host/output_files.h"
#include "report/depth_residuals_report.h"
#include "report/depths_report.h"
#include "report/report_numbers.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

struct DepthsRequest {
    std::string picksPath;
    ShotChoice choice;
    std::optional<std::string> modelPath;
    ReportFormat format = ReportFormat::text;
    std::optional<std::string> plotPath;
    std::optional<std::string> timesPlotPath;
    std::vector<BranchOverride> branches;
    std::optional<Geometry> geometry;
    std::optional<std::int16_t> layers;  // of the fit; nothing: choose
    std::vector<double> velocities;      // held, of the top layers
    std::vector<double> shots;           // taken; none: all
    DepthsTable table = DepthsTable::depths;
    bool help = false;
};

constexpr OptionForm branchForm{"branch", '\0', "S:F:T:L",
                                "the picks of the shot at S from geophone position F to\n"
                                "T belong to layer L (0: to none); may be repeated"};

// The positions as the shot options read them, then the layer.
std::string takeBranch(DepthsRequest& request, const std::string& value) {
    const auto colon = value.rfind(':');
    const std::string_view layer =
        colon == std::string::npos ? std::string_view() : std::string_view(value).substr(colon + 1);
    const auto positions =
        colon == std::string::npos ? std::nullopt : positionsOf(value.substr(0, colon), 3);
    if (!positions || layer.size() != 1 || layer[0] < '0' || layer[0] > '4')
        return positionRefusal(branchForm.name,
                               "SHOT:FROM:TO:LAYER, three positions in metres and a layer 0 to 4",
                               value);
    const std::vector<double>& p = *positions;
    request.branches.push_back({p[0], p[1], p[2], static_cast<std::int16_t>(layer[0] - '0')});
    return {};
}

using Row = OptionRow<DepthsRequest>;

const auto depthsOptions = joinedRows(
    std::array{
        valueRow<&DepthsRequest::modelPath>(
            {"model", '\0', "M",
             "take the layers from the model file M; without it from\n"
             "the fit of the picks (as quentaro fit)"}),
        formatRow<DepthsRequest>(),
        plotRow<DepthsRequest>("draw the section to FILE (.svg, .png or .pdf)"),
        Row{{"plot-times", '\0', "FILE",
             "draw every shot's picks, the times of the delays and the\n"
             "residuals to FILE (.svg, .png or .pdf)"},
            [](DepthsRequest& r, const std::string& v) {
                return takePlotPath(r.timesPlotPath, v);
            }},
        Row{branchForm, takeBranch},
    },
    shotOptionRows<DepthsRequest>(),
    std::array{
        Row{{"layers", '\0', "N",
             "without --model: fit N layers (1 to 4), or auto (the\n"
             "default), as quentaro fit"},
            [](DepthsRequest& r, const std::string& v) { return takeLayerCount(r.layers, v); }},
        Row{{"geometry", '\0', "NAME", "classic (the default, or the model file's) or exact"},
            [](DepthsRequest& r, const std::string& v) { return takeGeometry(r.geometry, v); }},
        Row{{"velocities", '\0', "V1[,V2...]",
             "hold the top layers' velocities at these (units per ms)\n"
             "instead of the model file's or the fit's"},
            [](DepthsRequest& r, const std::string& v) { return takeVelocities(r.velocities, v); }},
        Row{{"shots", '\0', "X,Y,...", "take only the shots at these positions (metres)"},
            [](DepthsRequest& r, const std::string& v) { return takeShots(r.shots, v); }},
        Row{{"table", '\0', "NAME",
             "depths (the default) or residuals: every pick on a\n"
             "refractor with the time its delays give it"},
            [](DepthsRequest& r, const std::string& v) { return takeTable(r.table, v); }},
        helpRow<DepthsRequest>(),
    });

void takeOperands(DepthsRequest& request, const std::vector<std::string>& operands) {
    if (operands.size() != 1)
        throw UsageProblem("depths needs one pick file (try quentaro depths --help)");
    request.picksPath = operands.front();
}

// The picks as the depth methods take them, with the reversed pair a fit of the layers needs.
struct DepthsPicks {
    DepthSurvey survey;
    bool everyShot = false;  // the survey holds every shot of an .sgt file
    CommandPicks pair;       // the reversed pair: read as such, or taken from every shot
    double origin = 0.0;     // the survey's position of the fit's end A
    std::string fitPair;     // which shots and geophones a fit of the layers takes, and why
};

// The fit of many shots runs on the outermost pair (depths/fit_pair.h).
void takeFitPair(DepthsPicks& picks) {
    const FitPair pair = fitPairOf(picks.survey);
    picks.pair.rows = pair.rows;
    picks.origin = pair.origin;
    picks.pair.shotDistance = pair.shotDistance;
    picks.fitPair = fitPairText(pair);
}

// A reversed pair of an .sgt file in the file's own positions, a pick file's from its forward
// shot.
DepthSurvey pairSurveyOf(const CommandPicks& pair, double length) {
    DepthSurvey survey = pairSurvey(pair.rows, length);
    if (pair.rowElevations.size() == survey.geophoneElevation.size())
        survey.geophoneElevation = pair.rowElevations;
    if (pair.rowPositions.size() == survey.geophoneX.size() && pair.shotPositions.size() == 2) {
        survey.geophoneX = pair.rowPositions;
        survey.shotX = pair.shotPositions;
    }
    return survey;
}

DepthsPicks depthsPicksOf(const DepthsRequest& request, std::ostream& notes) {
    DepthsPicks picks;
    const bool sgt = pickFormatOf(request.picksPath) == PickFormat::sgt;
    if (sgt && request.choice.empty()) {
        picks.everyShot = true;
        picks.survey = lineSurvey(readNotedSgt(request.picksPath, notes));
        if (!request.shots.empty()) keepShots(picks.survey, request.shots);
        takeFitPair(picks);
        notes << "quentaro: " << shownInput(request.picksPath) << ": " << picks.survey.shotX.size()
              << " shots, " << picks.survey.geophoneX.size() << " geophones\n";
        return picks;
    }
    picks.pair = readCommandPicks(request.picksPath, request.choice, notes);
    if (picks.pair.shotPositions.size() == 2) picks.origin = picks.pair.shotPositions[0];
    return picks;
}

struct LayersUsed {
    ModelParameters parameters;
    LayerModel model;
    std::string source;  // in words, for the notes and the report
};

// The model's delays under the shots and its velocities, those the user holds put in their
// place. The delays stay the model's: they are what its picks show, whatever velocity turns
// them into thicknesses.
LayerPrior priorOf(const DepthsRequest& request, const LayersUsed& layers, double origin) {
    LayerPrior prior = modelPrior(layers.parameters, layers.model, origin);
    prior.held.assign(prior.velocity.size(), false);
    if (request.velocities.size() > prior.velocity.size())
        throw UsageProblem("--velocities gives " + std::to_string(request.velocities.size()) +
                           " velocities for layers of which there are " +
                           std::to_string(prior.velocity.size()));
    for (std::size_t i = 0; i < request.velocities.size(); ++i) {
        prior.velocity[i] = request.velocities[i];
        prior.held[i] = true;
    }
    return prior;
}

LayersUsed layersOf(const DepthsRequest& request, const DepthsPicks& picks) {
    if (request.modelPath) {
        const ModelFile file = readModelFile(*request.modelPath);
        return {file.parameters,
                evaluateModel(file.parameters, chosenGeometry(request.geometry, file.geometry)),
                "the model file " + shownInput(*request.modelPath)};
    }
    const PicksFit fit =
        fitOfPicks(picks.pair, request.picksPath, std::nullopt,
                   {std::nullopt, std::nullopt, request.layers, request.geometry, {}});
    requireExplained(fit);
    return {fit.chosen().parameters, fit.chosen().model,
            picks.everyShot ? "the fit of the outermost pair of shots" : "the fit of the picks"};
}

void noteLayers(const DepthsRequest& request, const DepthsPicks& picks, std::ostream& notes) {
    // With a model file, or a pair fitted whole, the report's heading says it all.
    if (request.modelPath || picks.fitPair.empty()) return;
    notes << "quentaro: " << shownInput(request.picksPath) << ": " << picks.fitPair << "\n";
}

// Each pair of shots whose reciprocal times differ beyond the rule; a reversed pair whose
// geophones stand at neither shot by its branches' lines carried there.
void warnOfMismatch(const DepthSection& section, const std::string& path, std::ostream& errors) {
    const std::string start = "quentaro depths: " + shownInput(path) + ": warning: ";
    // A line of many shots with one bad shot would bury the rest: the first few, then a count.
    constexpr std::size_t pairsNamed = 20;
    std::size_t mismatched = 0;
    for (const ReciprocalPair& pair : section.reciprocals) {
        if (!pair.mismatched || ++mismatched > pairsNamed) continue;
        errors << start << "the reciprocal times of the shots at x = "
               << positionText(section.shotX[pair.first]) << " and "
               << positionText(section.shotX[pair.second])
               << " differ: " << sentenceNumber(pair.there, 2)
               << " ms from the first to the second, " << sentenceNumber(pair.back, 2)
               << " ms back\n";
    }
    if (mismatched > pairsNamed)
        errors << start << mismatched - pairsNamed << " more pairs of shots whose reciprocal "
               << "times differ (--format json lists every pair)\n";
    if (!section.reciprocals.empty()) return;
    for (const SectionRefractor& r : section.refractors) {
        const auto& d = r.delays;
        if (!d.reciprocalTime) continue;
        const double mismatch = std::abs(*d.reciprocalMismatch);
        if (!(mismatch > reciprocalShare * *d.reciprocalTime && mismatch > reciprocalFloor))
            continue;
        errors << start << refractorName(d.layer) << ": the reciprocal times differ by "
               << sentenceNumber(mismatch, 2) << " ms, more than 5 % of "
               << sentenceNumber(*d.reciprocalTime, 2) << " ms\n";
    }
}

// Each refractor the picks leave undetermined, named on standard error as well as in the report.
void warnOfUndetermined(const DepthSection& section, const std::string& path,
                        std::ostream& errors) {
    for (const SectionRefractor& r : section.refractors)
        if (r.depths.undetermined)
            errors << "quentaro depths: " << shownInput(path)
                   << ": warning: " << refractorName(r.delays.layer)
                   << " is not determined: " << *r.depths.undetermined << "\n";
}

DepthSection sectionOf(const DepthsRequest& request, DepthsPicks& picks, const LayersUsed& layers) {
    if (!picks.everyShot) {
        picks.survey = pairSurveyOf(
            picks.pair,
            static_cast<double>(picks.pair.shotDistance.value_or(layers.model.spreadLength)));
        if (!request.shots.empty()) keepShots(picks.survey, request.shots);
    }
    const ArrivalLayer arrival = picks.everyShot ? lineArrivals(layers.parameters, layers.model,
                                                                picks.survey.shotX, picks.origin)
                                                 : pairArrivals(layers.model, picks.origin);
    assignLayers(picks.survey, arrival, geophoneSpacingOf(picks.survey));
    applyBranches(picks.survey, request.branches);
    DepthSection section = depthSectionOf(picks.survey, layers.model.layerCount,
                                          priorOf(request, layers, picks.origin));
    section.layersSource =
        layers.source + (request.velocities.empty() ? "" : ", the velocities of --velocities");
    setModelPlanes(section, layers.parameters, layers.model, picks.origin);
    return section;
}

// A survey too large for the memory there is is said so, with status 2, never an abort.
template <class Step>
auto withinMemory(Step step) {
    try {
        return step();
    } catch (const std::bad_alloc&) {
        throw Problem(ProblemKind::refusal, "not enough memory for the depths of this survey", 2);
    }
}

int runRequest(const DepthsRequest& request, const CommandCall& call) {
    std::ostream& out = call.out;
    std::ostream& errors = call.errors;
    // The picture is never one of the files it is drawn from.
    if (const auto refusal = outputRefusal({request.plotPath, request.timesPlotPath},
                                           request.picksPath, request.modelPath))
        throw FileError(*refusal);
    DepthsPicks picks = withinMemory([&] { return depthsPicksOf(request, errors); });
    const LayersUsed layers = layersOf(request, picks);
    noteLayers(request, picks, errors);
    const DepthSection section = withinMemory([&] { return sectionOf(request, picks, layers); });
    warnOfUndetermined(section, request.picksPath, errors);
    warnOfMismatch(section, request.picksPath, errors);
    // The report goes out whole before the picture, whose fault must not keep it back.
    out << (request.table == DepthsTable::residuals ? depthResidualsText(section, request.format)
                                                    : depthsReportText(section, request.format))
        << std::flush;
    if (request.plotPath)
        writeSectionFigure(section, figureUnits(layers.parameters), *request.plotPath);
    if (request.timesPlotPath)
        writeTimesFigure(section, figureUnits(layers.parameters), *request.timesPlotPath);
    return 0;
}

}  // namespace

std::string depthsUsageText() {
    return "Usage: quentaro depths PICKS [OPTION]...\n"
           "Prints the depth to each refractor under every geophone of PICKS (a .PTF file,\n"
           "or an .sgt file): by the plus-minus method for a reversed pair (a .PTF file, or\n"
           "an .sgt file with the shot options), by delay-time least squares for every\n"
           "shot and geophone of an .sgt file without them; one-sided where one shot of a\n"
           "pair sees a geophone. Each pick's layer is the one whose wave arrives first in\n"
           "the model; picks within one geophone of a crossover count for none. A depth\n"
           "that cannot be (above the surface, or above the refractor over it) is not\n"
           "determined, with its reason. Positions are the .sgt file's own.\n"
           "\n" +
           optionHelp(depthsOptions) +
           "\n"
           "The report goes to standard output; the warnings of reading the picks, the\n"
           "shots taken, a refractor not determined and each pair of shots whose reciprocal\n"
           "times differ by more than 5 % and 2 ms, to standard error.\n"
           "Exit status: 0 done, 1 picks that give no depths, 2 a bad command line or file,\n"
           "or a survey too large for the memory.\n";
}

DepthSection lineDepthSection(const std::string& picksPath,
                              const std::optional<std::string>& modelPath, std::ostream& notes) {
    DepthsRequest request;
    request.picksPath = picksPath;
    request.modelPath = modelPath;
    DepthsPicks picks = depthsPicksOf(request, notes);
    const LayersUsed layers = layersOf(request, picks);
    noteLayers(request, picks, notes);
    return sectionOf(request, picks, layers);
}

int depthsCommand(const CommandCall& call) {
    return runCommand(CommandSteps{"depths", depthsOptions, depthsUsageText, takeOperands,
                                   runRequest, &DepthsRequest::picksPath},
                      call);
}

}  // namespace quentaro
