// `quentaro depths PICKS`: the depth to each refractor under every geophone, by plus-minus for
// a reversed pair or delay times for many shots, as a report and a section picture.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/command_call.h"
#include "depths/depth_section.h"

namespace quentaro {

// Status 0 with the report on `out`; 1 for picks that give no depths, 2 for a bad command line
// or file, each with one line on `errors`.
int depthsCommand(const CommandCall& call);

std::string depthsUsageText();

// The depths of every shot of the .sgt file `picksPath` under the layers of the model file, or
// of the fit without one, as the command gives them; its notes go to `notes`. Throws FileError
// for a file that cannot be read, a runtime_error in words for picks that give no depths.
DepthSection lineDepthSection(const std::string& picksPath,
                              const std::optional<std::string>& modelPath, std::ostream& notes);

}  // namespace quentaro
