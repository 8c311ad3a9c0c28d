// The time-scale table of the model display, tried from the top.
#include "plot/time_scale.h"

#include <array>

namespace quentaro {
namespace {

struct TimeScaleRow {
    float below;
    float step;
};

constexpr std::array<TimeScaleRow, 6> timeScaleTable{{
    {11.0f, 0.1f},
    {32.0f, 0.5f},
    {65.0f, 1.0f},
    {130.0f, 2.0f},
    {195.0f, 3.0f},
    {260.0f, 4.0f},
}};

constexpr float stepBeyondTable = 5.0f;

}  // namespace

float timeScaleStepFor(float worldYMax) {
    for (const TimeScaleRow& row : timeScaleTable)
        if (worldYMax < row.below) return row.step;
    return stepBeyondTable;
}

}  // namespace quentaro
