// A recorded display as an SVG drawing of 640 x 480 units, in the proportions of the PNG
// pictures: screen pixel (x, y) covers x to x + 1 and 2.4 y to 2.4 (y + 1). Lines, ellipses
// and texts stay shapes, in white on black, in the order they were drawn.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

#include "plot/drawing_record.h"
#include "plot/plot_files.h"

namespace quentaro {

// The whole SVG document. Each recorded element becomes, in order:
// - a line: a <line> between the centres of its end pixels, white (black in colour 0); a line
//   of one pixel is a <rect> of that pixel, white, or black for the pixel the pen clears;
// - an ellipse: an <ellipse> around the centre pixel's centre with the recorded radii, the
//   vertical one stretched by 2.4 (a <rect> of its one pixel row when that radius is 0);
// - a text: a black <rect> over its cells, which the screen clears, then a <text> with one x
//   per character, each at its cell, standing on the cell's bottom pixel row.
// A part of a shape cut by a scroll is wrapped in a <g> clipped to the rows it is seen in.
std::string plotSvgText(const DrawingRecord& record);

class SvgPlotFiles {
  public:
    explicit SvgPlotFiles(std::string directory) : files_(std::move(directory), "svg") {}

    // Writes the record to plot-NNN.svg, the next free number. Returns false, leaving no file
    // behind, when it cannot be written; the run goes on without it.
    bool save(const DrawingRecord& record);

    // The path of the drawing saved last, empty before the first.
    const std::string& lastSaved() const { return files_.lastSaved(); }
    const PlotFileFailure& failure() const { return files_.failure(); }

  private:
    NumberedPlotFiles files_;
};

}  // namespace quentaro
