// What an .sgt file of many shots or geophones holds, for the user who must choose a reversed
// profile from it: every shot with the number of its picks in each range of 24 geophones, and
// the reversed pairs that can be taken, as the options that take them.
#pragma once

#include <string>
#include <vector>

#include "exchange/sgt_reader.h"

namespace quentaro {

// Whether the file holds more than one reversed profile can take: more than 24 geophones or
// more than two shots.
bool holdsMoreThanOneProfile(const SgtContent& content);

// The lines of the survey: a heading, then table rows that start with two blanks, a heading
// for the suggested pairs and their rows ("--forward-shot X --reverse-shot Y --geophones
// FROM:TO" and how many geophones have picks from both shots). Positions in metres.
std::vector<std::string> surveyLines(const SgtContent& content);

}  // namespace quentaro
