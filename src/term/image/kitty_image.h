// The picture in kitty's graphics protocol: a PNG sent in chunks and shown over 80 x 25 cells
// from the cursor, which the caller has put at the top left; and its removal.
#pragma once

#include <cstdint>
#include <string>

#include "render/screen_picture.h"

namespace quentaro {

// The image the graphics screen is sent as; sending it again replaces it where it stands.
constexpr std::uint32_t kittyPictureId = 640;

// Most base64 characters the protocol takes in one escape sequence.
constexpr std::size_t kittyChunkSize = 4096;

// Empty when the picture cannot be encoded.
std::string kittyShowBytes(const ScreenPicture& picture, std::uint32_t id);

// Deletes the image and frees what the terminal holds of it.
std::string kittyHideBytes(std::uint32_t id);

}  // namespace quentaro
