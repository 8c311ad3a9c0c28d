// The grid spans the sensors that have picks; its cells are a quarter of the geophone spacing
// (the median gap between neighbouring geophones) unless asked otherwise, and it reaches a
// third of the longest offset down, where the deepest first arrivals of such a line turn. A pick
// at or before time 0 is kept where a wave at the fastest velocity could have come within three
// of its errors (near its shot); elsewhere it is left out with a note.
#include "app/tomo_line.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "depths/depth_survey.h"
#include "depths/model_arrivals.h"
#include "evaluation/model_evaluation.h"
#include "exchange/position_text.h"
#include "report/report_numbers.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

std::vector<double> sortedPlaces(const SgtContent& content, bool shots) {
    std::set<double> places;
    for (const SgtPick& pick : content.picks)
        places.insert(content.sensorX[shots ? pick.shot : pick.geophone]);
    return {places.begin(), places.end()};
}

// The sensors' elevations by position, the first of a place that has two.
std::vector<GridPoint> surfaceOf(const SgtContent& content) {
    std::map<double, double> heights;
    for (std::size_t k = 0; k < content.sensorX.size(); ++k)
        if (k < content.sensorElevation.size() && content.sensorElevation[k])
            heights.emplace(content.sensorX[k], *content.sensorElevation[k]);
    std::vector<GridPoint> surface;
    for (const auto& [x, z] : heights) surface.push_back({x, z});
    return surface;
}

double elevationOf(const SgtContent& content, std::size_t sensor) {
    return sensor < content.sensorElevation.size() ? content.sensorElevation[sensor].value_or(0.0)
                                                   : 0.0;
}

void refuseWhatGivesNoTomogram(const SgtContent& content, const std::vector<double>& shots) {
    if (content.picks.empty()) throw TomoRefused("the file holds no picks");
    if (std::none_of(content.picks.begin(), content.picks.end(),
                     [](const SgtPick& p) { return p.timeMs > 0.0; }))
        throw TomoRefused("no pick has a positive time");
    if (shots.size() < 2)
        throw TomoRefused("the picks are of one shot, at x = " + positionText(shots.front()) +
                          ": a tomogram needs shots from two places at least");
}

}  // namespace

TomoLine tomoLineOf(const SgtContent& content, const TomoLineRequest& request,
                    const std::string& fileName, std::ostream& notes) {
    const std::vector<double> shots = sortedPlaces(content, true);
    refuseWhatGivesNoTomogram(content, shots);
    const std::vector<double> geophones = sortedPlaces(content, false);
    TomoLine line;
    line.shots = shots.size();
    line.geophones = geophones.size();
    line.firstGeophoneX = geophones.front();
    line.lastGeophoneX = geophones.back();
    const double from = std::min(shots.front(), geophones.front());
    const double to = std::max(shots.back(), geophones.back());
    // A line of one geophone has no spacing: cells of a quarter metre.
    const double spacing = geophones.size() < 2 ? 1.0 : medianSpacingOf(geophones);
    const double cell = request.cell.value_or(0.25 * spacing);
    line.depth = request.depth.value_or(std::max((to - from) / 3.0, 4.0 * cell));
    line.surface = surfaceOf(content);
    line.grid =
        request.grid ? *request.grid : makeTomoGrid({from, to, line.depth, cell}, line.surface);
    for (const SgtPick& pick : content.picks) {
        const double shotX = content.sensorX[pick.shot];
        const double geophoneX = content.sensorX[pick.geophone];
        const double offset = std::hypot(geophoneX - shotX, elevationOf(content, pick.geophone) -
                                                                elevationOf(content, pick.shot));
        const double errorMs = pick.errorMs.value_or(request.errors.absoluteMs +
                                                     request.errors.share * std::abs(pick.timeMs));
        if (pick.timeMs <= 0.0 && 1000.0 * offset / request.fastest > pick.timeMs + 3.0 * errorMs) {
            notes << "quentaro tomo: " << shownInput(fileName) << " line " << pick.line
                  << ": pick left out: t = " << sentenceNumber(pick.timeMs, 3) << " ms at "
                  << positionText(offset) << " m from its shot, before any wave could come\n";
            continue;
        }
        line.ownErrors += pick.errorMs.has_value();
        const auto shot = std::lower_bound(shots.begin(), shots.end(), shotX) - shots.begin();
        line.picks.push_back({static_cast<std::size_t>(shot), surfacePoint(line.grid, shotX),
                              surfacePoint(line.grid, geophoneX), pick.timeMs / 1000.0,
                              errorMs / 1000.0});
    }
    return line;
}

LayeredStart layersOfModel(const ModelFile& file, const TomoLine& line) {
    const ModelParameters& p = file.parameters;
    if (!p.unitsLabel.empty() && p.unitsLabel != "m")
        throw TomoRefused("the model's distances are in " + shownInput(p.unitsLabel) +
                          ", and a tomogram's in metres");
    const LayerModel model = evaluateModel(p, file.geometry.value_or(Geometry::classic));
    LayeredStart layers;
    layers.endAX = line.firstGeophoneX;
    layers.endBX = line.lastGeophoneX;
    for (std::int16_t layer = 1; layer <= model.layerCount; ++layer) {
        layers.velocities.push_back(1000.0 * static_cast<double>(p.layerVelocity[layer]));
        if (layer < model.layerCount)
            layers.interfaceDepths.emplace_back(
                planeDepthAt(p, model, layer, 0.0),
                planeDepthAt(p, model, layer, static_cast<double>(model.spreadLength)));
    }
    if (layers.velocities.empty()) throw TomoRefused("the model has no layer");
    return layers;
}

}  // namespace quentaro
