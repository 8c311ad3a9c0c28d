// The program's own writes outside the dialogues (the help, the version, the screen of a
// key-file run, the report of plots not written), each either done whole (`writeWhole`, from the
// commands' file code) or failing with the system's reason, so that nothing asked for is lost
// without a word.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/text_files.h"
#include "plot/plot_files.h"

namespace quentaro {

// One line for each plot that could not be written: "quentaro: cannot write plot file 'PATH':
// REASON".
std::string unwrittenPlotsReport(const std::vector<PlotFileFailure>& failures);

}  // namespace quentaro
