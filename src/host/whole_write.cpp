// The whole write, the one place a write(2) is repeated until done.
#include "host/whole_write.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quentaro {

int writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

std::optional<std::string> writeWhole(int descriptor, std::string_view bytes) {
    if (const int error = writeAll(descriptor, bytes); error != 0) return std::strerror(error);
    return std::nullopt;
}

}  // namespace quentaro
