// The texts of the model display, each written into the character cells of the graphics
// screen at its place: the shot point labels, the units, the time caption, the reciprocal time
// and the velocity legend.
#pragma once

#include <string_view>

#include "console/console.h"
#include "model/model_geometry.h"
#include "state/program_state.h"

namespace quentaro {

constexpr std::string_view hitAnyKeyText = "** Hit any key to return to menu **";
constexpr std::string_view timeCaptionText = "   milliseconds";
constexpr std::string_view legendText =
    "Vel.(unit/msec): V1=     V2a=     V2b=     V3a=     V3b=     V4a=     V4b=";
// The legend's first 16 characters in the exact geometry, in place of "Vel.(unit/msec):".
constexpr std::string_view exactLegendHead = "Vel.(exact ray):";
static_assert(exactLegendHead.size() == legendText.find(' '));

// "SP" on row 20 under the mapped position of each end of the spread.
void writeShotPointLabels(Console& console, PlotWindow& window, const ModelParameters& parameters);
// The units label on row 23 from column 40.
void writeUnitsLabel(Console& console, const ModelParameters& parameters);
// One character of the caption per row, rows 3 to 17 of column 1.
void writeTimeCaption(Console& console);
// The deepest layer's reciprocal time in a "###.#" field right of its mapped position.
void writeReciprocalTime(Console& console, PlotWindow& window, const LayerModel& model);
// Row 1: the legend, V1 and the apparent velocities of layers 2 to 4 at both ends; its head
// says when the model is the exact one.
void writeLegend(Console& console, const ProgramState& state, Geometry geometry);

}  // namespace quentaro
