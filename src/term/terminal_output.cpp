// The terminal's bytes through the host's whole write.
#include "term/terminal_output.h"

#include "host/whole_write.h"

namespace quentaro {

void writeToTerminal(int outputFd, std::string_view bytes) {
    // A terminal that is gone shows nothing more; there is no one to tell.
    static_cast<void>(writeAll(outputFd, bytes));
}

}  // namespace quentaro
