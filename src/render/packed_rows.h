// A picture as the rows of a 1-bit grey PNG: each row its filter byte (0, none), then its
// pixels eight to a byte with the first in the high bit. Rows that repeat the row above, as
// the vertical stretch makes most of them, are kept once as a run.
#pragma once

#include <cstddef>

#include "render/row_deflate.h"
#include "render/screen_picture.h"

namespace quentaro {

// The pixel bytes of a row `width` pixels wide, without its filter byte.
std::size_t packedRowBytes(int width);

// The rows of `scaleScreen(screen, size)`, packed from the screen rows themselves: each once,
// however many picture rows show it. No rows when the size has no pixels.
RowRuns packedScreenRows(const GraphicsScreen& screen, PictureSize size);

// The rows of the picture (any nonzero pixel lit).
RowRuns packedPictureRows(const ScreenPicture& picture);

}  // namespace quentaro
