// The lookup of a key in the view's table.
#include "gatherview/view_commands.h"

namespace quentaro {

std::optional<ViewAction> viewActionOf(char key) {
    for (const ViewCommand& command : viewCommands)
        if (command.key == key) return command.action;
    return std::nullopt;
}

}  // namespace quentaro
