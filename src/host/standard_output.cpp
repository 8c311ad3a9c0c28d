// Standard output through the whole write.
#include "host/standard_output.h"

#include <unistd.h>

#include <string>

#include "host/whole_write.h"

namespace quentaro {
namespace {

int failedWith(std::string_view what, const std::string& reason) {
    const std::string line = "quentaro: cannot write " + std::string(what) + ": " + reason + "\n";
    static_cast<void>(writeWhole(STDERR_FILENO, line));
    return 2;
}

}  // namespace

int writeStandardOutput(std::string_view text, std::string_view what, int status) {
    const auto failure = writeWhole(STDOUT_FILENO, text);
    return failure ? failedWith(what, *failure) : status;
}

int HeldStandardOutput::Buffer::sync() {
    // After a failure the rest would only be cut off from what came before it.
    if (!failure_ && !view().empty()) failure_ = writeWhole(STDOUT_FILENO, view());
    str(std::string());
    return 0;
}

int HeldStandardOutput::finish(std::string_view what, int status) {
    stream_.flush();
    return buffer_.failure() ? failedWith(what, *buffer_.failure()) : status;
}

}  // namespace quentaro
