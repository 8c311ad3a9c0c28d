// The model file: the menu's parameters as TOML text, in both directions. Reading applies the
// file's keys onto start values and stores each value as the menu's editors would; every fault
// names the line it stands on.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/model_geometry.h"
#include "state/program_state.h"

namespace quentaro {

struct ModelFile {
    ModelParameters parameters;
    std::optional<Geometry> geometry;  // absent when the file does not name one
};

// A fault in a model file's text; `line` is 1-based.
class ModelFileError : public std::runtime_error {
  public:
    ModelFileError(int line, const std::string& message)
        : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

  private:
    int line_;
};

// The keys of the text replace the start values; a missing key keeps its value, and the
// velocities and thicknesses a list leaves out are 0. Throws ModelFileError.
ModelFile parseModelFile(std::string_view text, const ModelParameters& start = {});

// The text of a model file that parseModelFile reads back to the same values, bit for bit.
std::string modelFileText(const ModelParameters& parameters, std::optional<Geometry> geometry);

}  // namespace quentaro
