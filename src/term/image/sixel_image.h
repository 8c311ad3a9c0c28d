// The picture as sixel graphics, drawn from the cursor, which the caller has put at the top
// left; pixel for pixel, so the picture must already have the size it is to cover.
#pragma once

#include <string>

#include "render/screen_picture.h"

namespace quentaro {

// Empty when libsixel fails or the picture is empty. Like the iTerm2 image it is removed by
// repainting the text cells over it.
std::string sixelShowBytes(const ScreenPicture& picture);

// How many text rows a sixel picture may cover in a terminal of `terminalRows` rows. Most
// sixel terminals move the cursor below the picture, which scrolls the screen when the picture
// reaches the bottom row; in a terminal of only 25 rows the picture therefore leaves row 25 to
// the text, which there holds the prompt. 24 rows of any cell height are whole sixel bands.
int sixelTextRows(int terminalRows);

}  // namespace quentaro
