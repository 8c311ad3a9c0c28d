// The solver logs through glog; before glog is set up any message comes with a warning of its
// own, and glog would otherwise write log files. Only fatal messages, which end the program
// anyway, stay.
#include "fit/solver_logging.h"

#include <glog/logging.h>

namespace quentaro {

void silenceSolverLogging(const char* programName) {
    FLAGS_logtostderr = true;
    FLAGS_minloglevel = google::GLOG_FATAL;
    FLAGS_stderrthreshold = google::GLOG_FATAL;
    FLAGS_v = -1;
    google::InitGoogleLogging(programName);
}

}  // namespace quentaro
