// The step of the model display's time scale, chosen from the top of the plot window.
#pragma once

namespace quentaro {

// 0.1, 0.5, 1, 2, 3, 4 or 5 for a window top below 11, 32, 65, 130, 195, 260 or beyond; the
// time ticks then fall every 10 steps of milliseconds. A top equal to a threshold takes the
// coarser step.
float timeScaleStepFor(float worldYMax);

}  // namespace quentaro
