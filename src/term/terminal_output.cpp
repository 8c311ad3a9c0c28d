// A write loop over write(2).
#include "term/terminal_output.h"

#include <unistd.h>

#include <cerrno>

namespace quentaro {

// Loops until the view is empty or a write fails for a reason other than an interruption.
void writeToTerminal(int outputFd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(outputFd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // If 60 of 100 bytes went out, the next pass sends 40.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace quentaro
