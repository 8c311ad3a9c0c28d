// Surveys made from what the commands read: a reversed pair of pick rows, or every shot and
// geophone of an .sgt file.
#pragma once

#include "depths/depth_survey.h"
#include "evaluation/pick_rows.h"
#include "exchange/sgt_reader.h"

namespace quentaro {

// Shot 0 at x = 0, shot 1 at `shotDistance`; a geophone per row, at its distance, elevation 0.
DepthSurvey pairSurvey(const PickRows& rows, double shotDistance);

// The shots are the sensors picks are timed from, the geophones those they are timed at, each
// in order of position; a sensor can be both. Throws DepthsRefused for a file without picks.
DepthSurvey lineSurvey(const SgtContent& content);

// Only the shots at `positions` and their picks; the geophones stay. Throws DepthsRefused for a
// position where no shot stands.
void keepShots(DepthSurvey& survey, const std::vector<double>& positions);

}  // namespace quentaro
