// The value of --geometry, the same for the program and for every command that computes a
// model.
#pragma once

#include <optional>
#include <string>

#include "model/model_geometry.h"

namespace quentaro {

// Takes "classic" or "exact" into `geometry`; anything else leaves it empty and is said in
// words.
std::string takeGeometry(std::optional<Geometry>& geometry, const std::string& value);

// The geometry a run or a command computes in: the one its command line names, else its model
// file's, else classic.
constexpr Geometry chosenGeometry(std::optional<Geometry> named, std::optional<Geometry> fromFile) {
    return named.value_or(fromFile.value_or(Geometry::classic));
}

}  // namespace quentaro
