// The records that hold all of the program's data for one run: the picks, the model
// parameters, the layer model derived from them, the plot window of the plotting package and
// the pick file bookkeeping. Arrays are indexed from 1 as the quantities are numbered (index 0
// is never used), so code reads like the formulas it implements.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace quentaro {

// The two ends of the spread: the forward shot stands at end A, the reverse shot at end B.
enum End : std::int16_t { endA = 0, endB = 1 };
constexpr std::array<End, 2> bothEnds{endA, endB};

constexpr std::int16_t maxPickRows = 24;
constexpr std::int16_t maxLayers = 4;

// One geophone's row: its distance from end A and the arrival times from the forward and the
// reverse shot. A time of 0 or less is no pick.
struct PickRow {
    float distance = 0.0f;
    float forwardTime = 0.0f;
    float reverseTime = 0.0f;
};

struct PickTable {
    std::array<PickRow, maxPickRows + 1> rows{};  // geophones 1 to 24
    std::int16_t pickCount = 0;
};

struct ModelParameters {
    std::string unitsLabel;
    float geophoneSpacing = 10.0f;
    float geophoneCount = 12.0f;
    float countToggle = 10.0f;  // what the count editor gives next: 10 for 24, 0.1 for 12
    std::array<float, maxLayers + 1> layerVelocity{};  // layers 1 to 4
    // layers 1 to 3, each at end A and end B
    std::array<std::array<float, 2>, maxLayers> layerThickness{};
};

// The count is 12 or 24, and the toggle says which the count editor gives next: 10 for 24 (while
// the count is 12), 0.1 for 12. Every writer of the count sets both here.
inline void setGeophoneCount(ModelParameters& parameters, float count) {
    parameters.geophoneCount = count;
    parameters.countToggle = count == 12.0f ? 10.0f : 0.1f;
}

// The spacing as the parameters hold it: the magnitude of the value given, and 10 for 0.
inline float storedSpacing(float value) {
    const float spacing = std::fabs(value);
    return spacing == 0.0f ? 10.0f : spacing;
}

using PerLayerAndEnd = std::array<std::array<float, 2>, maxLayers + 1>;
using PerLayerPair = std::array<std::array<float, maxLayers + 1>, maxLayers + 1>;

struct LayerModel {
    std::int16_t layerCount = 0;
    float spreadLength = 0.0f;
    std::array<float, maxLayers + 1> interfaceDip{};  // bases of layers 1 to 3
    PerLayerPair descentAngle{};                      // [m][n], 1 <= m < n <= 4
    PerLayerPair ascentAngle{};
    PerLayerAndEnd farEndTime{};  // [layer][end]
    PerLayerAndEnd interceptTime{};
    PerLayerAndEnd apparentVelocity{};
    // [layer]: a head wave that cannot exist in the exact geometry; its numbers are 0 and its
    // lines are not drawn. Never set in the classic geometry.
    std::array<bool, maxLayers + 1> waveImpossible{};
    // Exact geometry only (reachLimited): [layer][end], the part of the spread, from end A,
    // where the head wave from that end's shot arrives by a real path, and whether its line is
    // left out because it reaches no geophone (then its numbers are 0).
    bool reachLimited = false;
    PerLayerAndEnd reachFrom{};
    PerLayerAndEnd reachTo{};
    std::array<std::array<bool, 2>, maxLayers + 1> lineUnreached{};
};

// The plotting package's window, viewport, pen and clipping state. One instance lives for the
// whole run: the previous pen point carries over from one display to the next.
struct PlotWindow {
    float worldXMin = 0.0f;
    float worldXMax = 0.0f;
    float worldYMin = 0.0f;
    float worldYMax = 0.0f;
    std::int16_t viewXMin = 0;
    std::int16_t viewXMax = 0;
    std::int16_t viewYMin = 0;
    std::int16_t viewYMax = 0;
    float verticalFactor = 0.0f;
    float penX = 0.0f;
    float penY = 0.0f;
    float screenX = 0.0f;
    float screenY = 0.0f;
    bool outsideWindow = false;  // the last segment missed the window and was not drawn
    float prevPenX = 0.0f;
    float prevPenY = 0.0f;
};

// Whether an axis routine call labels its ticks.
enum class AxisMode : std::int16_t { labelled = 0, ticksOnly = 1 };

// What the caller asks of one call of the axis routine.
struct AxisRequest {
    float xTickStep = 0.0f;
    float yTickStep = 0.0f;
    float axisAtX = 0.0f;
    float axisAtY = 0.0f;
    AxisMode axisMode = AxisMode::labelled;
};

enum class PickFileOperation : std::int16_t { load = 0, save = 1 };

struct ProgramState {
    PickTable picks;
    ModelParameters parameters;
    LayerModel layerModel;
    PlotWindow plotWindow;
    AxisRequest axisRequest;
    std::string dataDrive = "A:";
    std::string pickFileSpec;
    PickFileOperation pickFileOperation = PickFileOperation::load;
};

}  // namespace quentaro
