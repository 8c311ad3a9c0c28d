// The tomogram's picture: the velocity of every cell in a perceptual colour scale with its bar,
// cells no ray crosses left blank, contour lines, the surface with the shots and geophones,
// on request the rays, and the interfaces of a layer model and the delay-time depths drawn
// over it for comparison.
#pragma once

#include <string>
#include <vector>

#include "tomo/tomo_inversion.h"

namespace quentaro {

struct TomogramPicture {
    const TomoGrid& grid;
    const Tomogram& tomogram;
    const std::vector<TomoPick>& picks;
    bool rays = false;
    // Lines of x and elevation (m) drawn over the cells: a model's interfaces, dashed, and the
    // depths of the refractors under the geophones, as points joined.
    std::vector<std::vector<GridPoint>> modelInterfaces;
    std::vector<std::vector<GridPoint>> refractorDepths;
};

// Writes the picture to `path` (.svg, .png or .pdf).
void writeTomogramFigure(const TomogramPicture& picture, const std::string& path);

// The colour of a velocity between the scale's ends, 0xRRGGBB.
unsigned velocityColour(double velocity, double slowest, double fastest);

}  // namespace quentaro
