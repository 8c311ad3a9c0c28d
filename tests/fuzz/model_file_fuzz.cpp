// Arbitrary bytes as a model file: the reader either refuses them with a line or gives values
// the menu's editors could hold, and what it read comes back bit for bit from its own text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exchange/model_file.h"

namespace {

bool sameValues(const quentaro::ModelParameters& a, const quentaro::ModelParameters& b) {
    return a.unitsLabel == b.unitsLabel && a.geophoneSpacing == b.geophoneSpacing &&
           a.geophoneCount == b.geophoneCount && a.countToggle == b.countToggle &&
           std::memcmp(a.layerVelocity.data(), b.layerVelocity.data(), sizeof a.layerVelocity) ==
               0 &&
           std::memcmp(a.layerThickness.data(), b.layerThickness.data(), sizeof a.layerThickness) ==
               0;
}

void checkHoldable(const quentaro::ModelParameters& p) {
    if (!(p.geophoneSpacing > 0.0f)) std::abort();
    if (p.geophoneCount != 12.0f && p.geophoneCount != 24.0f) std::abort();
    for (const float velocity : p.layerVelocity)
        if (!(velocity >= 0.0f)) std::abort();
    for (const auto& perEnd : p.layerThickness)
        for (const float thickness : perEnd)
            if (!(thickness >= 0.0f)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    quentaro::ModelFile file;
    try {
        file = quentaro::parseModelFile(text);
    } catch (const quentaro::ModelFileError& error) {
        if (error.line() < 0) std::abort();
        return 0;
    }
    checkHoldable(file.parameters);
    const quentaro::ModelFile back =
        quentaro::parseModelFile(quentaro::modelFileText(file.parameters, file.geometry));
    if (!sameValues(back.parameters, file.parameters) || back.geometry != file.geometry)
        std::abort();
    return 0;
}
