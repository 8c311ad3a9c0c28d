// The last screen as text, without the blank rows below its last line.
#include "term/screen_after_end.h"

#include "render/screen_text.h"

namespace quentaro {

std::string screenForShell(const Console& console, bool utf8) {
    std::string screen = screenAsText(console, utf8);
    screen.erase(screen.find_last_not_of('\n') + 1);
    if (!screen.empty()) screen += "\n";
    return screen;
}

}  // namespace quentaro
