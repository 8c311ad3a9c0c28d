// Lists are parted by commas, each part a whole number text as the shot options read one.
#include "app/depths_options.h"

#include <string_view>

#include "app/shot_options.h"
#include "state/program_state.h"

namespace quentaro {
namespace {

std::optional<std::vector<double>> listOf(std::string_view text) {
    std::vector<double> values;
    for (;;) {
        const auto comma = text.find(',');
        const auto value = positionOf(text.substr(0, comma));
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (comma == std::string_view::npos) return values;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

std::string takeVelocities(std::vector<double>& velocities, const std::string& value) {
    const auto list = listOf(value);
    bool positive = list && list->size() <= static_cast<std::size_t>(maxLayers);
    for (double v : list.value_or(std::vector<double>{})) positive = positive && v > 0.0;
    if (!positive)
        return positionRefusal("velocities",
                               "V1[,V2,...], up to 4 positive velocities in the model's units per "
                               "ms",
                               value);
    velocities = *list;
    return {};
}

std::string takeShots(std::vector<double>& shots, const std::string& value) {
    const auto list = listOf(value);
    if (!list || list->size() < 2)
        return positionRefusal("shots", "X,Y,..., two positions in metres or more", value);
    shots = *list;
    return {};
}

std::string takeTable(DepthsTable& table, const std::string& value) {
    if (value == "depths")
        table = DepthsTable::depths;
    else if (value == "residuals")
        table = DepthsTable::residuals;
    else
        return "--table takes depths or residuals, not '" + value + "'";
    return {};
}

}  // namespace quentaro
