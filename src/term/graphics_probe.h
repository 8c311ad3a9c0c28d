// The start-up probe on the real terminal: the question written at once, the replies read from
// its input as they come, for a bounded time from the start, and the way of showing the graphics
// screen chosen from them. The first screen need not wait for the answer; only the first
// display and the first key read do.
#pragma once

#include <chrono>

#include "render/graphics_way.h"
#include "term/image/graphics_choice.h"

namespace quentaro {

// The longest wait for the replies: a terminal that has not answered by then answers nothing.
constexpr std::chrono::milliseconds probeWait{250};

class GraphicsProbe {
  public:
    // Writes the question to outputFd where `request` leaves the way to the terminal (see
    // probeNeeded); otherwise the way is known at once. The terminal must already neither
    // echo nor wait for whole lines, or the replies would be shown and held back.
    GraphicsProbe(GraphicsRequest request, bool tmuxSet, int inputFd, int outputFd,
                  std::chrono::milliseconds wait = probeWait);

    // The replies may still be on their way: settle() may read and wait.
    bool pending() const { return pending_; }

    // Reads inputFd until the terminal has answered or the wait since the question has passed,
    // then chooses. The result's leftoverKeys were typed meanwhile, in order. Called again, it
    // gives the same choice without reading.
    ProbeResult settle();

  private:
    GraphicsRequest request_;
    bool tmuxSet_;
    int inputFd_;
    bool pending_ = false;
    std::chrono::steady_clock::time_point deadline_;
    ProbeResult result_;
};

}  // namespace quentaro
