// The values of the depths command's own list options: the velocities held (--velocities), the
// shots taken (--shots) and the table shown (--table), each read whole or refused in words.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quentaro {

enum class DepthsTable { depths, residuals };

// "0.35,1.6": positive velocities of the top layers in the model's units per ms, at most 4.
std::string takeVelocities(std::vector<double>& velocities, const std::string& value);

// "-10,40,245": positions in metres, at least two.
std::string takeShots(std::vector<double>& shots, const std::string& value);

// "depths" or "residuals".
std::string takeTable(DepthsTable& table, const std::string& value);

}  // namespace quentaro
