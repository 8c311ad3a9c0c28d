// The one-key yes/no question and the title banner, shared by the start screen, the menu, the
// review and the exit screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace quentaro {

enum class Answer : bool { no = false, yes = true };

Answer askYesNo(Console& console, std::int16_t row, std::int16_t column, std::string_view question);

void drawTitleBanner(Console& console);

}  // namespace quentaro
