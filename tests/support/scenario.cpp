// The scripted whole-program run used by the scenario tests.
#include "support/scenario.h"

#include "support/memory_file_system.h"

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
    std::string text;
    for (std::size_t at = 0; at < length && column + static_cast<int>(at) <= screenColumns; ++at)
        text.push_back(console_.text().cell(row, static_cast<std::int16_t>(column + at)).character);
    return text;
}

}  // namespace quentaro::testing
