// Whole writes through the descriptors themselves, where errno tells what went wrong;
// a stream would only say that something did.
#include "app/host_io.h"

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

std::string unwrittenPlotsReport(const std::vector<PlotFileFailure>& failures) {
    std::string report;
    for (const PlotFileFailure& failure : failures)
        report +=
            "quentaro: cannot write plot file '" + failure.path + "': " + failure.reason + "\n";
    return report;
}

}  // namespace quentaro
