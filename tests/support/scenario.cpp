// The scripted whole-program run used by the scenario tests.
#include "support/scenario.h"

#include "support/memory_file_system.h"

namespace quentaro::testing {

Scenario::Scenario(std::string keys, PickFileSystem* files)
    : scripted_(std::move(keys)),
      ownFiles_(files == nullptr ? std::make_unique<MemoryFileSystem>() : nullptr),
      session_{scripted_.console, files == nullptr ? *ownFiles_ : *files, {}, {}} {}

RunOutcome Scenario::run() {
    return runSession(session_);
}

}  // namespace quentaro::testing
