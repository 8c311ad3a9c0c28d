// Runs the whole program under scripted keys, as a user would drive it, and gives the tests the
// screen and the program state as they stand when the keys run out or the program ends.
#pragma once

#include <memory>
#include <string>

#include "app/program_run.h"
#include "console/console.h"
#include "exchange/file_system.h"
#include "flow/session.h"
#include "render/screen_text.h"
#include "support/scripted_console.h"

namespace quentaro::testing {

// Keys are written as in a key file: each byte one key, "\r" for ENTER.
class Scenario {
  public:
    explicit Scenario(std::string keys, PickFileSystem* files = nullptr);
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // Runs until the keys run out or the program ends.
    RunOutcome run();

    Console& console() { return scripted_.console; }
    ProgramState& state() { return session_.state; }
    Session& session() { return session_; }

    // Row `row` of the text screen, all 80 characters.
    std::string row(std::int16_t row) const { return scripted_.row(row); }
    // `length` characters of the text screen from (row, column).
    std::string textAt(std::int16_t row, std::int16_t column, std::size_t length) const {
        return scripted_.textAt(row, column, length);
    }
    Colours coloursAt(std::int16_t row, std::int16_t column) const {
        return scripted_.coloursAt(row, column);
    }
    // The screen as 25 lines, trailing blanks dropped.
    std::string screen() const { return screenAsText(scripted_.console); }

  private:
    ScriptedConsole scripted_;
    std::unique_ptr<PickFileSystem> ownFiles_;
    Session session_;
};

}  // namespace quentaro::testing
