// Base64 with the standard alphabet and '=' padding, as the image escape sequences carry it.
#pragma once

#include <string>
#include <string_view>

namespace quentaro {

std::string base64Encode(std::string_view bytes);

}  // namespace quentaro
