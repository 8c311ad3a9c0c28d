// The picture of a depth section: the surface with the geophones and shots, each refractor's
// depths with their error bars, the model's plane interfaces dashed, a legend with each
// layer's velocity under the plot, and the vertical exaggeration.
#pragma once

#include <string>

#include "depths/depth_section.h"
#include "figures/figure_frame.h"

namespace quentaro {

// Where the section is drawn on the page, in points.
FigureFrame sectionFrameOf(const DepthSection& section);

// The surface's elevation at x, between the geophones (the nearest end's beyond them).
double surfaceAt(const DepthSection& section, double x);

// The colour of refractor k (from 0), 0xRRGGBB.
unsigned refractorColour(std::size_t k);

// Writes the picture to `path` (.svg, .png or .pdf); `units` names the distances ("m").
void writeSectionFigure(const DepthSection& section, const std::string& units,
                        const std::string& path);

}  // namespace quentaro
