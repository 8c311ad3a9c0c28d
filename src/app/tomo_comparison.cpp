// A model's interfaces follow the grid's surface from end A to end B, one point a cell; the
// depths are those of the depths command, the same numbers as its report.
#include "app/tomo_comparison.h"

#include <algorithm>
#include <cmath>

#include "app/depths_command.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// Below the line's own surface, not the cells' steps: the model knows no steps.
std::vector<std::vector<GridPoint>> interfaceLines(const LayeredStart& layers,
                                                   const TomoLine& line) {
    const TomoGrid& grid = line.grid;
    std::vector<std::vector<GridPoint>> lines;
    const double span = layers.endBX - layers.endAX;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(span) / grid.cell)));
    for (const auto& [atA, atB] : layers.interfaceDepths) {
        std::vector<GridPoint> points;
        for (int step = 0; step <= steps; ++step) {
            const double f = static_cast<double>(step) / steps;
            const double x = layers.endAX + f * span;
            points.push_back({x, elevationAt(line.surface, x) - (atA + f * (atB - atA))});
        }
        lines.push_back(std::move(points));
    }
    return lines;
}

std::vector<std::vector<GridPoint>> depthLines(const DepthSection& section) {
    std::vector<std::vector<GridPoint>> lines;
    for (const SectionRefractor& refractor : section.refractors) {
        std::vector<GridPoint> points;
        for (std::size_t g = 0; g < section.geophoneX.size(); ++g)
            if (g < refractor.depths.depth.size() && refractor.depths.depth[g])
                points.push_back({section.geophoneX[g],
                                  section.geophoneElevation[g] - *refractor.depths.depth[g]});
        if (!points.empty()) lines.push_back(std::move(points));
    }
    return lines;
}

}  // namespace

void addComparisons(TomogramPicture& picture, const TomoRequest& request, const TomoLine& line,
                    const std::optional<ModelFile>& compared, std::ostream& notes) {
    if (compared) picture.modelInterfaces = interfaceLines(layersOfModel(*compared, line), line);
    if (!request.compareDepths) return;
    try {
        picture.refractorDepths =
            depthLines(lineDepthSection(request.picksPath, request.comparePath, notes));
    } catch (const Refusal& refused) {
        notes << "quentaro tomo: " << shownInput(request.picksPath)
              << ": warning: no delay-time depths to compare: " << refused.what() << "\n";
    }
}

}  // namespace quentaro
