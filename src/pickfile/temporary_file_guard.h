// Removes the named temporary file of a save in progress when a stop signal (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT) ends the program, so that an interrupted save leaves only the old file. The
// signal then takes the course it would have taken without the guard: the handler that was
// there before (the terminal's emergency restore) runs, or the default action ends the program.
#pragma once

#include <filesystem>

namespace quentaro {

// One at a time. The handler is async-signal-safe: it only calls unlink(2), sigaction(2) and
// raise(3). A signal that was ignored stays ignored and removes nothing.
class TemporaryFileGuard {
  public:
    explicit TemporaryFileGuard(const std::filesystem::path& path);
    ~TemporaryFileGuard();
    TemporaryFileGuard(const TemporaryFileGuard&) = delete;
    TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;
};

}  // namespace quentaro
