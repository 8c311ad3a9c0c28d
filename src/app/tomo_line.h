// The line the tomography works on, from what the command reads: the grid over the sensors of
// an .sgt file with its surface, every pick placed on it with its error, and the layer models
// of `fit` laid over it as a start or for comparison.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "exchange/model_file.h"
#include "exchange/sgt_reader.h"
#include "state/program_error.h"
#include "tomo/pick_modelling.h"
#include "tomo/start_models.h"
#include "tomo/tomo_grid.h"

namespace quentaro {

// Picks that give no tomogram; the message says why.
class TomoRefused : public Refusal {
  public:
    using Refusal::Refusal;
};

struct PickErrorRule {
    double absoluteMs = 0.5;
    double share = 0.01;  // of the time
};

struct TomoLineRequest {
    std::optional<double> cell;   // m; by default a quarter of the geophone spacing
    std::optional<double> depth;  // m below the lowest point of the surface
    PickErrorRule errors;
    double fastest = 9000.0;       // m/s: no wave arrives earlier than at this velocity
    std::optional<TomoGrid> grid;  // a given grid in place of one made over the line
};

struct TomoLine {
    TomoGrid grid;
    std::vector<TomoPick> picks;
    std::size_t shots = 0;
    std::size_t geophones = 0;
    std::size_t ownErrors = 0;  // picks whose error the file gives
    double depth = 0.0;
    std::vector<GridPoint> surface;  // the sensors' elevations, by x
    double firstGeophoneX = 0.0;
    double lastGeophoneX = 0.0;
};

// Notes on picks left out go to `notes` as "quentaro tomo: FILE line N: ..."; throws
// TomoRefused for a line with one shot or without a pick of positive time.
TomoLine tomoLineOf(const SgtContent& content, const TomoLineRequest& request,
                    const std::string& fileName, std::ostream& notes);

// The layers of a model file with their ends at the line's first and last geophone; throws
// TomoRefused for a model without a layer or in another unit than metres.
LayeredStart layersOfModel(const ModelFile& file, const TomoLine& line);

}  // namespace quentaro
