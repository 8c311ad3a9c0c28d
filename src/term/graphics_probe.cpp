// The probe's read loop: poll(2) with what is left of the wait, every byte read handed to the
// reply parser, which keeps the replies apart from the keys typed in the meantime.
#include "term/graphics_probe.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "host/whole_write.h"
#include "term/image/terminal_probe.h"

namespace quentaro {
namespace {

using Clock = std::chrono::steady_clock;

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// False once the input has ended or fails: nothing more will come.
bool readSome(int inputFd, ProbeReplyParser& parser) {
    char buffer[256];
    const ssize_t got = ::read(inputFd, buffer, sizeof buffer);
    if (got < 0) return errno == EINTR || errno == EAGAIN;
    if (got == 0) return false;
    parser.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    return true;
}

// What comes from inputFd until the terminal has answered or the deadline has passed.
ProbeReplies repliesUntil(int inputFd, Clock::time_point deadline) {
    ProbeReplyParser parser;
    while (!parser.answered()) {
        const int left = millisecondsUntil(deadline);
        if (left == 0) break;
        pollfd input{inputFd, POLLIN, 0};
        const int ready = ::poll(&input, 1, left);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        if ((input.revents & POLLIN) == 0 || !readSome(inputFd, parser)) break;
    }
    return parser.finish();
}

}  // namespace

GraphicsProbe::GraphicsProbe(GraphicsRequest request, bool tmuxSet, int inputFd, int outputFd,
                             std::chrono::milliseconds wait)
    : request_(request), tmuxSet_(tmuxSet), inputFd_(inputFd) {
    if (!probeNeeded(request)) {
        result_ = chooseGraphics(request, tmuxSet, ProbeReplies{});
        return;
    }
    // Past ncurses, which has no way to send it; a terminal that is gone answers nothing, and
    // the probe then settles on its wait.
    static_cast<void>(writeAll(outputFd, probeQuery(tmuxSet)));
    deadline_ = Clock::now() + wait;
    pending_ = true;
}

ProbeResult GraphicsProbe::settle() {
    if (!pending_) return result_;
    pending_ = false;
    result_ = chooseGraphics(request_, tmuxSet_, repliesUntil(inputFd_, deadline_));
    return result_;
}

}  // namespace quentaro
