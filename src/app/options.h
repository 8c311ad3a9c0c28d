// The command line. The program needs none; the options serve scripted runs and the saving of
// plots, and change no dialogue.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exchange/reversed_profile.h"
#include "model/model_geometry.h"

namespace quentaro {

struct Options {
    std::optional<std::string> keysFile;
    std::optional<std::string> plotsDirectory;
    std::optional<std::string> svgDirectory;
    std::optional<std::string> modelFile;      // start values instead of the program's own
    std::optional<std::string> saveModelFile;  // the parameters held when the program ends
    std::optional<std::string> picksFile;      // the pick table as a load of it would fill it
    ShotChoice choice;                         // the shots of an .sgt --picks file
    std::map<char, std::string> drives;        // upper-case letter to directory
    std::string graphics = "auto";
    std::optional<Geometry> geometry;  // when named, a model file's geometry gives way
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions parseOptions(const std::vector<std::string>& arguments);

std::string usageText();

}  // namespace quentaro
