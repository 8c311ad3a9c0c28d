// Removes the named temporary file of a write in progress when a stop signal ends the program,
// so that an interrupted write leaves only the old file. The signal then takes the course it
// would have taken without the guard (see stop_signals.h).
#pragma once

#include <filesystem>

#include "host/stop_signals.h"

namespace quentaro {

// One at a time. Its stop action only calls unlink(2). A signal that was ignored stays ignored
// and removes nothing.
class TemporaryFileGuard {
  public:
    explicit TemporaryFileGuard(const std::filesystem::path& path);
    ~TemporaryFileGuard();
    TemporaryFileGuard(const TemporaryFileGuard&) = delete;
    TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;

  private:
    StopActionRegistration registration_;
};

}  // namespace quentaro
