// The start-up probe on the real terminal: the question written, the replies read from its
// input for a bounded time, and the way of showing the graphics screen chosen from them.
#pragma once

#include <chrono>

#include "render/graphics_way.h"
#include "term/image/graphics_choice.h"

namespace quentaro {

// The longest wait for the replies: a terminal that has not answered by then answers nothing.
constexpr std::chrono::milliseconds probeWait{250};

// Writes the probe to outputFd and reads inputFd until the terminal has answered or `wait` has
// passed. The terminal must already neither echo nor wait for whole lines, or the replies
// would be shown and held back.
ProbeReplies readProbeReplies(int inputFd, int outputFd, std::chrono::milliseconds wait);

// The way for `request`: probing first where the answer depends on the terminal (see
// probeNeeded). The result's leftoverKeys are keys typed during the probe, in order.
ProbeResult probeTerminalGraphics(GraphicsRequest request, bool tmuxSet, int inputFd, int outputFd);

}  // namespace quentaro
