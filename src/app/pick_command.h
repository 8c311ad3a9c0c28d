// `quentaro pick RECORD...`: the first breaks of shot records (SEG-2 or SEG-Y) picked over each
// whole gather, reported, written as an .sgt file with the positions and each pick's
// uncertainty, drawn as a picture of the gather, or checked and corrected in the gather view.
#pragma once

#include <string>

#include "app/command_call.h"

namespace quentaro {

// Status 0 with the report on `out`; 2 for a bad command line or file, with one line on
// `errors`; nothing is written unless every record was read and placed.
int pickCommand(const CommandCall& call);

std::string pickUsageText();

}  // namespace quentaro
