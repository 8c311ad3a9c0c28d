// The line files are written as a refraction tool writes them: sensors, then picks in ms.
#include "support/depth_lines.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "exchange/model_file_store.h"

namespace quentaro::testing {
namespace {

constexpr double v1 = lineV1;
constexpr double v2 = lineV2;

}  // namespace

double bendingDepth(double x) {
    return 10.0 + 2.0 * std::sin(x / 40.0);
}
double flatDepth(double) {
    return 10.0;
}
// The same as h cos(ic) / V1: a depth of 10 gives 10 * sqrt(4 - 0.25), about 19.4 ms.
double delayAt(Depth depth, double x) {
    return depth(x) * std::sqrt(1.0 / (v1 * v1) - 1.0 / (v2 * v2));
}

std::string manyShotFile(const std::function<double(double)>& elevation, Depth depth) {
    std::vector<double> sensors;
    for (int g = 0; g < 48; ++g) sensors.push_back(5.0 * g);
    sensors.push_back(-10.0);
    sensors.push_back(245.0);
    // Indices into sensors, ordered along the line: 48 and 49 are the shots beyond the ends, 8 to
    // 40 stand on geophones at x = 40 to 200.
    const std::vector<std::size_t> shots{48, 8, 16, 24, 32, 40, 49};
    std::ostringstream text;
    text.precision(10);
    text << sensors.size() << "\n#x y z\n";
    for (double x : sensors) text << x << " 0 " << elevation(x) << "\n";
    // The picks are gathered apart because their count goes before them: 7 * 48 less the 5 at a
    // shot's own geophone, 331.
    std::ostringstream picks;
    picks.precision(10);
    std::size_t count = 0;
    for (std::size_t s : shots)
        for (std::size_t g = 0; g < 48; ++g) {
            const double d = std::abs(sensors[g] - sensors[s]);
            if (d < 1.0) continue;
            // A shot beyond the ends takes the delay under the nearest end geophone, x = 0 or 235.
            const double shotDelay = delayAt(depth, std::clamp(sensors[s], 0.0, 235.0));
            const double head = shotDelay + delayAt(depth, sensors[g]) + d / v2;
            // The file numbers sensors from 1, the vector from 0.
            picks << s + 1 << " " << g + 1 << " " << std::min(d / v1, head) << "\n";
            ++count;
        }
    text << count << "\n#s g t/ms\n" << picks.str();
    return text.str();
}

std::string flatModelFile(const std::filesystem::path& folder) {
    ModelParameters p;
    p.unitsLabel = "m";
    setGeophoneCount(p, 24.0f);
    // The 23 gaps between 24 geophones span the 255 m from the shot at -10 to the one at 245.
    p.geophoneSpacing = 255.0f / 23.0f;
    p.layerVelocity[1] = static_cast<float>(v1);
    p.layerVelocity[2] = static_cast<float>(v2);
    p.layerThickness[1] = {10.0f, 10.0f};
    const std::string path = (folder / "flat.toml").string();
    saveModelFile(path, p, Geometry::classic);
    return path;
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Sensors keep their number and order, so the picks copied after them still point to the right
// ones. The text from `position` has to supply both x and y, as the old y is dropped.
std::string withPositions(const std::string& file,
                          const std::function<std::string(double)>& position) {
    std::istringstream in(file);
    std::ostringstream out;
    out.precision(12);
    std::string line;
    std::getline(in, line);
    const int sensors = std::stoi(line);
    out << line << "\n";
    std::getline(in, line);
    out << line << "\n";
    for (int i = 0; i < sensors; ++i) {
        std::getline(in, line);
        std::istringstream values(line);
        double x = 0, y = 0, z = 0;
        values >> x >> y >> z;
        out << position(x) << " " << z << "\n";
    }
    // Whatever follows the sensors, the pick count and picks, passes through unchanged.
    out << in.rdbuf();
    return out.str();
}

}  // namespace quentaro::testing
