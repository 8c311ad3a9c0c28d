// The lookup of a key in the view's tables.
#include "gatherview/view_commands.h"

namespace quentaro {

std::optional<ViewAction> viewActionOf(const Key& key) {
    if (key.cursor != Key::Cursor::none) {
        for (const ViewCursorCommand& command : viewCursorCommands)
            if (command.cursor == key.cursor) return command.action;
        return std::nullopt;
    }
    const char text = keyText(key);
    if (text == '\0') return std::nullopt;
    for (const ViewCommand& command : viewCommands)
        if (command.key == text) return command.action;
    return std::nullopt;
}

}  // namespace quentaro
