// The two geometries a model can be computed in: "classic", the program's own model in single
// precision (each interface inclined by its own layer's two thicknesses), and "exact", plane
// interfaces through the summed depths at both ends with every head wave traced by Snell's law
// in double precision. The choice travels from the command line or a model file to the model.
#pragma once

#include <optional>
#include <string_view>

namespace quentaro {

enum class Geometry { classic, exact };

constexpr std::string_view geometryName(Geometry geometry) {
    return geometry == Geometry::exact ? "exact" : "classic";
}

constexpr std::optional<Geometry> geometryNamed(std::string_view name) {
    if (name == "classic") return Geometry::classic;
    if (name == "exact") return Geometry::exact;
    return std::nullopt;
}

}  // namespace quentaro
