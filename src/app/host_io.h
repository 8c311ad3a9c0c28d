// The report of the plot files a run could not write, for standard error once the terminal is
// restored, so that no plot asked for is lost without a word.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/plot_files.h"

namespace quentaro {

// One line for each plot that could not be written: "quentaro: cannot write plot file 'PATH':
// REASON".
std::string unwrittenPlotsReport(const std::vector<PlotFileFailure>& failures);

}  // namespace quentaro
