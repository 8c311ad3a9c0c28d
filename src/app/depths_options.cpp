// Lists are parted by commas, each part a whole number text as the shot options read one.
#include "app/depths_options.h"

#include <string_view>

#include "app/shot_options.h"
#include "state/program_state.h"

namespace quentaro {

// Each function turns one option's text into a setting and returns an empty string, or returns the
// refusal in words. The target is assigned only once the whole value has passed, so a refused
// value leaves the earlier setting in place. A repeated list option replaces the list and does not
// extend it.
std::string takeVelocities(std::vector<double>& velocities, const std::string& value) {
    const auto list = positionListOf(value, ',');
    bool positive = list && list->size() <= static_cast<std::size_t>(maxLayers);
    // An unreadable list becomes an empty one here, with positive already false. "0.35,0" fails at
    // its second value, since 0 is not above 0.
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
    const auto list = positionListOf(value, ',');
    // A single position such as "40" is refused.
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
