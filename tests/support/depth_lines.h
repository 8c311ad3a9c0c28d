// Line files for the depths' tests: an .sgt file of 48 geophones and 7 shots over a refractor
// that bends or lies flat, with heights of the caller's, the model file of its layers, and the
// sensor lines rewritten to other coordinates.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace quentaro::testing {

constexpr double lineV1 = 0.5;  // units per ms
constexpr double lineV2 = 2.0;

// The depth of the refractor, bending along the line; or flat.
double bendingDepth(double x);
double flatDepth(double x);
using Depth = double (*)(double);

// The delay of the refractor at that depth under the top layer.
double delayAt(Depth depth, double x);

// 48 geophones 5 m apart with heights `elevation(x)`, shots at 5 of them and 2 beyond the ends
// (x = -10 and 245); each pick the earlier of the direct wave and the head wave
// t = a_s + a_g + d / V2, in ms.
std::string manyShotFile(const std::function<double(double)>& elevation,
                         Depth depth = bendingDepth);

// The model of the file's flat layers (10 m of 0.5 over 2.0), saved in `folder`; its path.
std::string flatModelFile(const std::filesystem::path& folder);

void writeText(const std::filesystem::path& path, const std::string& text);

// The sensor lines of a file rewritten: "x 0 z" becomes `position(x)` and z.
std::string withPositions(const std::string& file,
                          const std::function<std::string(double)>& position);

}  // namespace quentaro::testing
