// Model files on the host: reading one named on the command line, and saving one atomically.
#pragma once

#include <optional>
#include <string>

#include "exchange/model_file.h"
#include "host/whole_read.h"
#include "state/program_error.h"

namespace quentaro {

// The file's keys over the start values. A fault throws FileError with the message
// "FILE line N: WHAT" (or "FILE: WHAT" when the file cannot be read).
ModelFile readModelFile(const std::string& path, const ModelParameters& start = {});

// Replaces the file with the parameters' model file text; a failure throws FileError.
void saveModelFile(const std::string& path, const ModelParameters& parameters,
                   std::optional<Geometry> geometry);

}  // namespace quentaro
