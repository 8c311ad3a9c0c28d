// Whole-file reading on POSIX calls, every failure with its reason.
#include "host/whole_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/descriptor.h"

namespace quentaro {

std::optional<FileProblem> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::string& bytes) {
    bytes.clear();
    // O_NOCTTY keeps a terminal named as the path from becoming the controlling one; O_CLOEXEC
    // closes the descriptor on exec.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!file.isOpen()) return FileProblem{"cannot open", std::strerror(errno)};
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        // A signal came before any byte was read, so nothing is lost by reading again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            bytes.clear();
            return FileProblem{"cannot read", std::strerror(errno)};
        }
        if (got == 0) return std::nullopt;
        // Tested before the append, so `bytes` never exceeds the limit: with maxBytes 10 and 8
        // held, 2 more are kept, 3 refused.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            bytes.clear();
            return FileProblem{"cannot read", "larger than " + std::to_string(maxBytes) + " bytes"};
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace quentaro
