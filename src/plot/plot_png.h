// The graphics screen as a PNG picture of `displayPictureSize` (640 x 480 pixels), stretched
// vertically so that the circles come out round as on the screen the plot was made for.
#pragma once

#include <cstdio>

#include "console/graphics_screen.h"
#include "render/screen_picture.h"

namespace quentaro {

// The graphics row that picture row `imageRow` shows: floor(imageRow x 200 / 480).
int screenRowOfImageRow(int imageRow);

// Writes the screen to an open file, black background and white foreground; false when the
// file fails.
bool writePlotPng(const GraphicsScreen& screen, std::FILE* file);

}  // namespace quentaro
