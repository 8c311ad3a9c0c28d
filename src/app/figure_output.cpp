// The figure's path checked before any work, and never one of the files it is drawn from.
#include "app/figure_output.h"

#include <vector>

#include "figures/figure_page.h"
#include "host/output_files.h"

namespace quentaro {

// Checks output paths and picks the axis unit for the commands that draw figures. takePlotPath
// stores the path even when it returns a refusal, so its caller must heed the returned text.
std::string takePlotPath(std::optional<std::string>& plotPath, const std::string& value) {
    plotPath = value;
    return figurePathProblem(value).value_or(std::string());
}

std::optional<std::string> outputRefusal(std::initializer_list<std::optional<std::string>> outputs,
                                         const std::string& picksPath,
                                         const std::optional<std::string>& modelPath) {
    std::vector<std::string> inputs{picksPath};
    if (modelPath) inputs.push_back(*modelPath);
    std::vector<std::string> written;
    // Outputs not asked for are skipped; the first clash with an input returns at once.
    for (const auto& output : outputs)
        if (output) {
            if (auto refusal = overwriteRefusal(*output, inputs)) return refusal;
            written.push_back(*output);
        }
    // Reached only when no output is an input; the outputs are then compared among themselves.
    return repeatedOutputRefusal(written);
}

std::string figureUnits(const ModelParameters& parameters) {
    return parameters.unitsLabel.empty() ? "m" : parameters.unitsLabel;
}

}  // namespace quentaro
