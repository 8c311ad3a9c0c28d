// Standard output through the whole write.
#include "host/standard_output.h"

#include <unistd.h>

#include <string>

#include "host/whole_write.h"

namespace quentaro {

int writeStandardOutput(std::string_view text, std::string_view what, int status) {
    const auto failure = writeWhole(STDOUT_FILENO, text);
    if (!failure) return status;
    const std::string line = "quentaro: cannot write " + std::string(what) + ": " + *failure + "\n";
    static_cast<void>(writeWhole(STDERR_FILENO, line));
    return 2;
}

}  // namespace quentaro
