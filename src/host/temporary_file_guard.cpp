// The temporary file's path as the stop action reads it, which must be global because a signal
// handler can reach nothing else. It is set only while a temporary file has a name.
#include "host/temporary_file_guard.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <stdexcept>

namespace quentaro {
namespace {

struct GuardState {
    volatile std::sig_atomic_t armed = 0;
    bool taken = false;
    std::array<char, 4096> path{};
};

GuardState guard;

void removeGuardedFile() {
    if (guard.armed != 0) ::unlink(guard.path.data());
}

StopAction claimGuard(const std::filesystem::path& path) {
    if (guard.taken) throw std::logic_error("one temporary file is guarded at a time");
    guard.taken = true;
    const std::string& text = path.native();
    // A path too long for the handler's copy is not guarded; the next write removes its file.
    if (text.size() < guard.path.size()) {
        std::memcpy(guard.path.data(), text.c_str(), text.size() + 1);
        guard.armed = 1;
    }
    return removeGuardedFile;
}

}  // namespace

TemporaryFileGuard::TemporaryFileGuard(const std::filesystem::path& path)
    : registration_(claimGuard(path)) {}

TemporaryFileGuard::~TemporaryFileGuard() {
    registration_.remove();
    guard.armed = 0;
    guard.taken = false;
}

}  // namespace quentaro
