// A screen picture as the bytes of a PNG file, kept in memory: written to plot files and sent
// in the terminals' image escape sequences.
#pragma once

#include <string>

#include "render/screen_picture.h"

namespace quentaro {

// A 1-bit grey PNG, white on black; empty when the picture is empty.
std::string pngOfPicture(const ScreenPicture& picture);

// The same PNG as of `scaleScreen(screen, size)`, without making that picture.
std::string pngOfScreen(const GraphicsScreen& screen, PictureSize size);

}  // namespace quentaro
