// Whole writes and reads through the descriptors themselves, where errno tells what went wrong;
// a stream would only say that something did.
#include "app/host_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quentaro {

std::optional<std::string> writeWhole(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

std::optional<std::string> readWholeFile(const std::string& path, std::string& bytes) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::strerror(errno);
    bytes.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(descriptor);
            return std::strerror(error);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    return std::nullopt;
}

std::string unwrittenPlotsReport(const std::vector<PlotFileFailure>& failures) {
    std::string report;
    for (const PlotFileFailure& failure : failures)
        report +=
            "quentaro: cannot write plot file '" + failure.path + "': " + failure.reason + "\n";
    return report;
}

}  // namespace quentaro
