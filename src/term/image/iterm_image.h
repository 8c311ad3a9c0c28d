// The picture as an iTerm2 inline image, which iTerm2 and WezTerm show, stretched over 80 x 25
// cells from the cursor, which the caller has put at the top left.
#pragma once

#include <string>

#include "render/screen_picture.h"

namespace quentaro {

// Empty when the picture cannot be encoded. There is no sequence that removes the image: the
// text written over its cells does, so the caller repaints every cell of the text screen.
std::string itermShowBytes(const ScreenPicture& picture);

}  // namespace quentaro
