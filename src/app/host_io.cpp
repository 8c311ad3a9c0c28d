// The report of the plot files a run could not write.
#include "app/host_io.h"

namespace quentaro {

std::string unwrittenPlotsReport(const std::vector<PlotFileFailure>& failures) {
    std::string report;
    for (const PlotFileFailure& failure : failures)
        report +=
            "quentaro: cannot write plot file '" + failure.path + "': " + failure.reason + "\n";
    return report;
}

}  // namespace quentaro
