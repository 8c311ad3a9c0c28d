// The time-distance picture of a depth section's picks: every shot's picks in a colour of its
// own, the times the delays give those on a refractor (a_shot + a_geophone + d / V) as lines,
// and the residuals in a panel below. What a user looks at first on a line of many shots.
#pragma once

#include <string>

#include "depths/depth_section.h"
#include "figures/figure_frame.h"

namespace quentaro {

struct TimesFrames {
    FigureFrame times;
    FigureFrame residuals;
};

TimesFrames timesFramesOf(const DepthSection& section);

// The colour of shot s of n, 0xRRGGBB: hues around the circle, neighbours far apart.
unsigned shotColour(std::size_t s, std::size_t n);

// Writes the picture to `path` (.svg, .png or .pdf); `units` names the distances ("m").
void writeTimesFigure(const DepthSection& section, const std::string& units,
                      const std::string& path);

}  // namespace quentaro
