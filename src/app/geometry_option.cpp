// One wording for a geometry that has no name here.
#include "app/geometry_option.h"

namespace quentaro {

std::string takeGeometry(std::optional<Geometry>& geometry, const std::string& value) {
    geometry = geometryNamed(value);
    if (geometry) return {};
    return "--geometry takes classic or exact, not '" + value + "'";
}

}  // namespace quentaro
