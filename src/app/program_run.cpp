// Wires a console and the front end's services into a session and runs the main line.
#include "app/program_run.h"

#include "flow/main_line.h"

namespace quentaro {

RunOutcome runSession(Session& session) {
    try {
        return {runProgram(session), false};
    } catch (const KeysExhausted&) {
        return {0, true};
    }
}

std::string screenAsText(const Console& console) {
    std::string screen;
    for (std::int16_t row = 1; row <= screenRows; ++row) {
        std::string line;
        for (std::int16_t column = 1; column <= screenColumns; ++column) {
            const char character = console.text().cell(row, column).character;
            line.push_back(character >= ' ' && character <= '~' ? character : '?');
        }
        line.erase(line.find_last_not_of(' ') + 1);
        screen += line + "\n";
    }
    return screen;
}

}  // namespace quentaro
