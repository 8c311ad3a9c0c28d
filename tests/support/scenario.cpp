// The scripted whole-program run used by the scenario tests.
#include "support/scenario.h"

#include "support/memory_file_system.h"
#include "support/scripted_console.h"

namespace quentaro::testing {

Scenario::Scenario(std::string keys, PickFileSystem* files)
    : keys_(std::move(keys)),
      console_(keys_, display_),
      ownFiles_(files == nullptr ? std::make_unique<MemoryFileSystem>() : nullptr),
      session_{console_, files == nullptr ? *ownFiles_ : *files, {}, {}} {}

RunOutcome Scenario::run() {
    return runSession(session_);
}

std::string Scenario::row(std::int16_t row) const {
    return textAt(row, 1, screenColumns);
}

std::string Scenario::textAt(std::int16_t row, std::int16_t column, std::size_t length) const {
    return textOf(console_, row, column, length);
}

}  // namespace quentaro::testing
