// Which waves the exact geometry lets arrive, against a tracer of its own: for every shot, head
// wave and geophone the path of least time over the crossing points, found by Newton's method
// on the whole path, and then checked to be real (each leg inside its layer and below the
// surface, a run of 0 or more along the refractor with the refractor's layer present). The first
// arrivals of the times report must be the earliest real paths, and a drawn wave must reach a
// geophone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/model_file.h"
#include "report/times_report.h"

namespace quentaro {
namespace {

// The planes through the summed thicknesses: plane 0 is the surface.
struct Planes {
    std::vector<double> depthA;
    std::vector<double> slope;
    double depth(std::size_t plane, double x) const { return depthA[plane] + slope[plane] * x; }
};

struct Earth {
    std::vector<double> velocity;  // [0] for layer 1
    Planes planes;
    std::size_t layers() const { return velocity.size(); }
};

Earth earthOf(const ModelParameters& p, std::size_t layers, double length) {
    Earth earth;
    earth.planes.depthA.push_back(0.0);
    earth.planes.slope.push_back(0.0);
    double a = 0.0;
    double b = 0.0;
    for (std::size_t m = 1; m <= layers; ++m) {
        earth.velocity.push_back(static_cast<double>(p.layerVelocity[m]));
        if (m == layers) break;
        a += static_cast<double>(p.layerThickness[m][endA]);
        b += static_cast<double>(p.layerThickness[m][endB]);
        earth.planes.depthA.push_back(a);
        earth.planes.slope.push_back((b - a) / length);
    }
    return earth;
}

// The head wave along the top of layer k from `shot` to `receiver`: the unknowns are the x of the
// crossings, down[0..k-2] on planes 1 to k-1 and up[0..k-2] on the same planes, up[k-2] where
// the wave leaves plane k-1. The run along the plane is signed, in the wave's heading.
struct HeadWavePath {
    const Earth& earth;
    std::size_t k;
    double shot;
    double receiver;
    double heading;

    std::size_t legs() const { return k - 1; }
    double planeX(const std::vector<double>& v, bool up, std::size_t plane) const {
        if (plane == 0) return up ? receiver : shot;
        return v[(up ? legs() : 0) + plane - 1];
    }
    std::array<double, 2> point(const std::vector<double>& v, bool up, std::size_t plane) const {
        const double x = planeX(v, up, plane);
        return {x, earth.planes.depth(plane, x)};
    }
    double stretch() const { return std::hypot(1.0, earth.planes.slope[k - 1]); }

    double time(const std::vector<double>& v) const {
        double total = heading * (planeX(v, true, k - 1) - planeX(v, false, k - 1)) * stretch() /
                       earth.velocity[k - 1];
        for (const bool up : {false, true})
            for (std::size_t j = 1; j <= legs(); ++j) {
                const auto top = point(v, up, j - 1);
                const auto bottom = point(v, up, j);
                total += std::hypot(bottom[0] - top[0], bottom[1] - top[1]) / earth.velocity[j - 1];
            }
        return total;
    }

    // Gradient and Hessian of the time, exactly: a leg's length |d| has the gradient d / |d| and
    // the Hessian (I - d d' / |d|^2) / |d| in d, and d moves with a crossing along (1, slope).
    void derivatives(const std::vector<double>& v, std::vector<double>& gradient,
                     std::vector<std::vector<double>>& hessian) const {
        const std::size_t n = 2 * legs();
        gradient.assign(n, 0.0);
        hessian.assign(n, std::vector<double>(n, 0.0));
        const double pull = heading * stretch() / earth.velocity[k - 1];
        gradient[legs() + legs() - 1] += pull;
        gradient[legs() - 1] -= pull;
        for (const bool up : {false, true})
            for (std::size_t j = 1; j <= legs(); ++j) {
                const auto top = point(v, up, j - 1);
                const auto bottom = point(v, up, j);
                const double dx = bottom[0] - top[0];
                const double dz = bottom[1] - top[1];
                const double length = std::hypot(dx, dz);
                const double slowness = 1.0 / earth.velocity[j - 1];
                // Unknown indices (none for the surface point) and their directions of motion.
                const std::array<std::optional<std::size_t>, 2> index{
                    j == 1 ? std::nullopt : std::optional<std::size_t>((up ? legs() : 0) + j - 2),
                    std::optional<std::size_t>((up ? legs() : 0) + j - 1)};
                const std::array<std::array<double, 2>, 2> motion{
                    {{-1.0, -earth.planes.slope[j - 1]}, {1.0, earth.planes.slope[j]}}};
                const double h[2][2] = {{(1.0 - dx * dx / (length * length)) / length,
                                         -dx * dz / (length * length * length)},
                                        {-dx * dz / (length * length * length),
                                         (1.0 - dz * dz / (length * length)) / length}};
                for (std::size_t a = 0; a < 2; ++a) {
                    if (!index[a]) continue;
                    const auto& ea = motion[a];
                    gradient[*index[a]] += slowness * (dx * ea[0] + dz * ea[1]) / length;
                    for (std::size_t b = 0; b < 2; ++b) {
                        if (!index[b]) continue;
                        const auto& eb = motion[b];
                        double value = 0.0;
                        for (std::size_t r = 0; r < 2; ++r)
                            for (std::size_t c = 0; c < 2; ++c) value += ea[r] * h[r][c] * eb[c];
                        hessian[*index[a]][*index[b]] += slowness * value;
                    }
                }
            }
    }
};

std::vector<double> solved(std::vector<std::vector<double>> a, std::vector<double> b) {
    const std::size_t n = b.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        std::swap(a[c], a[pivot]);
        std::swap(b[c], b[pivot]);
        for (std::size_t r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            for (std::size_t q = c; q < n; ++q) a[r][q] -= f * a[c][q];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n, 0.0);
    for (std::size_t r = n; r-- > 0;) {
        double sum = b[r];
        for (std::size_t q = r + 1; q < n; ++q) sum -= a[r][q] * x[q];
        x[r] = sum / a[r][r];
    }
    return x;
}

// The least-time crossings from one start, or nothing when Newton's method ends elsewhere than
// on a path by Snell's law: off to infinity (no critical ray), or on a kink, a leg of no length
// through a place where two planes cross, where the time is not smooth.
std::optional<std::vector<double>> snellCrossingsFrom(const HeadWavePath& path, double scale,
                                                      double offset) {
    std::vector<double> v(2 * path.legs());
    for (std::size_t j = 0; j < path.legs(); ++j) {
        v[j] = path.shot + offset;
        v[path.legs() + j] = path.receiver + offset;
    }
    std::vector<double> gradient;
    std::vector<std::vector<double>> hessian;
    for (int iteration = 0; iteration < 300; ++iteration) {
        path.derivatives(v, gradient, hessian);
        const std::vector<double> move = solved(hessian, gradient);
        const double before = path.time(v);
        std::vector<double> next = v;
        double fraction = 1.0;
        for (; fraction > 1e-14; fraction *= 0.5) {
            for (std::size_t j = 0; j < v.size(); ++j) next[j] = v[j] - fraction * move[j];
            if (path.time(next) <= before) break;
        }
        double largest = 0.0;
        for (std::size_t j = 0; j < v.size(); ++j) {
            if (!std::isfinite(next[j]) || std::fabs(next[j]) > 1e6 * scale) return std::nullopt;
            largest = std::max(largest, std::fabs(next[j] - v[j]));
        }
        v = next;
        if (largest < 1e-12 * scale) break;
    }
    for (const bool up : {false, true})
        for (std::size_t j = 1; j <= path.legs(); ++j) {
            const auto top = path.point(v, up, j - 1);
            const auto bottom = path.point(v, up, j);
            if (std::hypot(bottom[0] - top[0], bottom[1] - top[1]) < 1e-9 * scale)
                return std::nullopt;
        }
    path.derivatives(v, gradient, hessian);
    const double slowness = 1.0 / path.earth.velocity[0];
    for (const double slope : gradient)
        if (!(std::fabs(slope) < 1e-7 * slowness)) return std::nullopt;
    return v;
}

// The time is convex in the crossings, so a path by Snell's law, where it is stationary, is its
// least value and the only one; Newton's method may still stall on a kink next to it, so it
// starts again from other places until it finds it.
std::optional<std::vector<double>> leastTimeCrossings(const HeadWavePath& path, double scale) {
    for (const double offset : {0.0, 0.25, -0.25, 0.5, -0.5, 1.0, -1.0})
        if (auto found = snellCrossingsFrom(path, scale, offset * scale)) return found;
    return std::nullopt;
}

// How far from failing the least-time path is, in length: 0 or more for a real path.
double realPathMargin(const HeadWavePath& path, const std::vector<double>& v) {
    const Planes& planes = path.earth.planes;
    const std::size_t k = path.k;
    double margin = path.heading * (path.planeX(v, true, k - 1) - path.planeX(v, false, k - 1));
    for (const bool up : {false, true}) {
        for (std::size_t j = 1; j <= path.legs(); ++j) {
            const auto top = path.point(v, up, j - 1);
            const auto bottom = path.point(v, up, j);
            margin = std::min({margin, planes.depth(j, top[0]) - top[1],    // above its base
                               bottom[1] - planes.depth(j - 1, bottom[0]),  // below its top
                               bottom[1]});                                 // below the surface
        }
        if (k < path.earth.layers()) {
            const auto entry = path.point(v, up, k - 1);
            margin = std::min(margin, planes.depth(k, entry[0]) - entry[1]);
        }
    }
    return margin;
}

struct Traced {
    std::optional<double> time;  // of the real path; none when the path is not real
    bool nearTheEdge = false;    // within rounding of being real or not
};

Traced traceHeadWave(const Earth& earth, std::size_t k, double shot, double receiver,
                     double length) {
    const HeadWavePath path{earth, k, shot, receiver, receiver >= shot ? 1.0 : -1.0};
    if (receiver == shot) return {};
    const auto crossings = leastTimeCrossings(path, length);
    if (!crossings) return {};
    const double margin = realPathMargin(path, *crossings);
    Traced traced;
    traced.nearTheEdge = std::fabs(margin) < 1e-7 * length;
    if (margin >= 0.0) traced.time = path.time(*crossings);
    return traced;
}

double uniform(std::mt19937& generator, double low, double high) {
    return low + (high - low) * (static_cast<double>(generator()) / 4294967296.0);
}

// A layer's thickness at both ends: level, dipping, or thinning to nothing at a place beyond an
// end of the spread (a pinched-out layer there).
std::array<float, 2> randomThickness(std::mt19937& generator, double length) {
    const double beyond = uniform(generator, 1.0, 40.0);
    const double thick = uniform(generator, 3.0, 30.0);
    switch (generator() % 4) {
        case 0:  // crossing beyond end B, at length + beyond
            return {static_cast<float>(thick),
                    static_cast<float>(thick * beyond / (length + beyond))};
        case 1:  // crossing beyond end A, at -beyond
            return {static_cast<float>(thick * beyond / (length + beyond)),
                    static_cast<float>(thick)};
        case 2:
            return {static_cast<float>(thick), static_cast<float>(uniform(generator, 0.5, 30.0))};
        default:
            return {static_cast<float>(thick), static_cast<float>(thick)};
    }
}

ModelParameters randomModel(std::mt19937& generator, std::size_t& layers) {
    ModelParameters p;
    p.unitsLabel = "m";
    layers = 2 + generator() % 3;
    p.geophoneCount = generator() % 2 == 0 ? 12.0f : 24.0f;
    p.geophoneSpacing = static_cast<float>(uniform(generator, 1.0, 6.0));
    const double length = static_cast<double>((p.geophoneCount - 1.0f) * p.geophoneSpacing);
    p.layerVelocity[1] = static_cast<float>(uniform(generator, 0.3, 2.0));
    for (std::size_t m = 2; m <= layers; ++m)
        p.layerVelocity[m] =
            p.layerVelocity[m - 1] * static_cast<float>(uniform(generator, 1.1, 3.0));
    for (std::size_t m = 1; m < layers; ++m)
        p.layerThickness[m] = randomThickness(generator, length);
    return p;
}

std::string described(const ModelParameters& p, std::size_t layers) {
    std::ostringstream text;
    text.precision(9);
    text << "spacing " << p.geophoneSpacing << ", " << p.geophoneCount << " geophones; velocities";
    for (std::size_t m = 1; m <= layers; ++m) text << ' ' << p.layerVelocity[m];
    text << "; thicknesses (A/B)";
    for (std::size_t m = 1; m < layers; ++m)
        text << ' ' << p.layerThickness[m][endA] << '/' << p.layerThickness[m][endB];
    return text.str();
}

TEST(ExactReach, FirstArrivalsAreTheEarliestRealPathsAndEveryDrawnWaveReachesTheSpread) {
    std::mt19937 generator(20261225);
    int models = 0;
    int realPaths = 0;
    int unrealPaths = 0;
    int partlyDrawn = 0;
    int notDrawn = 0;
    double worst = 0.0;
    while (models < 600) {
        std::size_t layers = 0;
        const ModelParameters p = randomModel(generator, layers);
        TimesReport report;
        try {
            report = timesReportOf(p, Geometry::exact, std::nullopt);
        } catch (const ModelRefused&) {
            continue;  // a model the display refuses, as it does in the classic geometry
        }
        ++models;
        const LayerModel& model = report.model;
        const double length = static_cast<double>(model.spreadLength);
        const Earth earth = earthOf(p, layers, length);
        const std::string what = described(p, layers);
        for (End shot : bothEnds) {
            const double shotX = shot == endA ? 0.0 : length;
            // Per wave: a geophone where the tracer finds a real path, and one where it may.
            std::vector<bool> reachesAny(layers + 1, false);
            std::vector<bool> mayReach(layers + 1, false);
            for (const GeophoneArrivals& g : report.geophones) {
                const double x = static_cast<double>(g.distance);
                double earliest = std::fabs(x - shotX) / earth.velocity[0];
                bool ambiguous = false;
                for (std::size_t k = 2; k <= layers; ++k) {
                    const Traced traced = traceHeadWave(earth, k, shotX, x, length);
                    ambiguous = ambiguous || traced.nearTheEdge;
                    if (traced.nearTheEdge) mayReach[k] = true;
                    if (!traced.time) {
                        ++unrealPaths;
                        continue;
                    }
                    ++realPaths;
                    mayReach[k] = true;
                    if (!traced.nearTheEdge) reachesAny[k] = true;
                    earliest = std::min(earliest, *traced.time);
                }
                const Arrival arrival = shot == endA ? g.forward : g.reverse;
                if (ambiguous) continue;
                // At the shot itself the direct wave's 0.
                const double difference =
                    earliest == 0.0
                        ? static_cast<double>(arrival.time)
                        : std::fabs(static_cast<double>(arrival.time) - earliest) / earliest;
                worst = std::max(worst, difference);
                EXPECT_LE(difference, 1e-6)
                    << what << ": shot " << (shot == endA ? 'A' : 'B') << ", geophone at " << x
                    << ": times says " << arrival.time << " (layer " << arrival.layer
                    << "), the earliest real path takes " << earliest;
            }
            for (std::size_t k = 2; k <= layers; ++k) {
                const bool drawn = !model.waveImpossible[k] && !model.lineUnreached[k][shot];
                if (drawn && model.lineUnreached[k][shot == endA ? endB : endA]) ++partlyDrawn;
                if (!drawn) ++notDrawn;
                if (drawn != reachesAny[k]) {
                    EXPECT_TRUE(drawn && mayReach[k])
                        << what << ": layer " << k << " from " << (shot == endA ? 'A' : 'B')
                        << (drawn ? " is drawn" : " is not drawn");
                }
            }
        }
    }
    // The sample holds both kinds of path and waves drawn from one shot only.
    EXPECT_GT(realPaths, 1000);
    EXPECT_GT(unrealPaths, 1000);
    EXPECT_GE(partlyDrawn, 5);
    EXPECT_GT(notDrawn, 100);
    RecordProperty("worst_relative_difference", std::to_string(worst));
    std::cout << "models " << models << ", real paths " << realPaths << ", unreal " << unrealPaths
              << ", drawn from one shot only " << partlyDrawn << ", lines not drawn " << notDrawn
              << ", worst relative difference " << worst << "\n";
}

// A moderate dip where interfaces 1 and 2 cross 6 m beyond end B. From B the wave along layer 3
// goes down to the refractor near x = 96 m, along it to x = 6 m and up to A, in 46.873 ms: the
// first arrival at A, well before the direct wave's 63.169 ms.
TEST(ExactReach, ARealPathThatKeepsWithinTheSpreadArrives) {
    const ModelParameters p = parseModelFile(
                                  "units = \"m\"\nspacing = 9.9375\ngeophones = 12\n"
                                  "velocities = [1.73046875, 2.11328125, 5.6171875]\n"
                                  "thickness_a = [11.859375, 10.0625]\n"
                                  "thickness_b = [30.0, 0.5]\n")
                                  .parameters;
    const TimesReport report = timesReportOf(p, Geometry::exact, std::nullopt);
    const std::string text = timesReportText(report, ReportFormat::text);
    EXPECT_NE(text.find("    3    5.6172        -       21.778       33.277      46.873      "
                        "4.3561     8.0403\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("No head wave"), std::string::npos) << text;
    EXPECT_NE(text.find("    0.00      0.000      1     46.873  3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    3     19.88    109.31     89.44      0.00\n"), std::string::npos)
        << text;
    const auto json = nlohmann::json::parse(timesReportText(report, ReportFormat::json));
    const auto& deep = json["layers"][2];
    EXPECT_EQ(deep["reaches_from_a"], 19.875);
    EXPECT_EQ(deep["reaches_to_a"], 109.3125);
    EXPECT_EQ(deep["reaches_from_b"], 89.4375);
    EXPECT_EQ(deep["reaches_to_b"], 0.0);
    EXPECT_TRUE(json["layers"][0]["reaches_from_a"].is_null());
    const std::string csv = timesReportText(report, ReportFormat::csv);
    EXPECT_NE(csv.find("reciprocal,apparent_a,apparent_b,reaches_from_a,reaches_to_a,reaches_from_"
                       "b,reaches_to_b\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\n3,5.617188,,21.77839,33.27687,46.87251,4.3561,8.040261,19.875,109.3125,"
                       "89.4375,0\n"),
              std::string::npos)
        << csv;
    // The classic geometry's report keeps its columns.
    const std::string classic =
        timesReportText(timesReportOf(p, Geometry::classic, std::nullopt), ReportFormat::csv);
    EXPECT_EQ(classic.find("reaches"), std::string::npos) << classic;
}

// Interface 2 rises above interface 1 beyond x = 13.9 m, and the rays of the wave along layer 2
// would enter it beyond there, near x = 17 m, from both shots: it is not drawn, its legend shows
// 0.0, and the report says why.
TEST(ExactReach, AWaveWhoseRaysWouldEnterAPinchedOutLayerIsNotDrawn) {
    const ModelParameters p = parseModelFile(
                                  "units = \"m\"\nspacing = 1.125\ngeophones = 12\n"
                                  "velocities = [1.4296875, 4.5390625, 5.29296875]\n"
                                  "thickness_a = [25.5, 29.734375]\n"
                                  "thickness_b = [16.34375, 3.25]\n")
                                  .parameters;
    const TimesReport report = timesReportOf(p, Geometry::exact, std::nullopt);
    const LayerModel& model = report.model;
    EXPECT_TRUE(model.waveImpossible[2]);
    for (End end : bothEnds) {
        EXPECT_EQ(model.apparentVelocity[2][end], 0.0f);
        EXPECT_EQ(model.interceptTime[2][end], 0.0f);
    }
    for (const GeophoneArrivals& g : report.geophones) {
        EXPECT_EQ(g.forward.layer, 1);
        EXPECT_EQ(g.reverse.layer, 1);
    }
    const std::string text = timesReportText(report, ReportFormat::text);
    for (const char* line :
         {"No head wave along layer 2: from end A it reaches no geophone of the spread: for the "
          "receiver at 12.38 from end A, the ray rising toward end A meets interface 1 beyond end "
          "B, where interface 2 crosses interface 1 and layer 2 has pinched out\n",
          "No head wave along layer 2: from end B it reaches no geophone of the spread: for the "
          "receiver at 0.00 from end A, the ray rising toward end B meets interface 1 beyond end "
          "B, where interface 2 crosses interface 1 and layer 2 has pinched out\n",
          "    2        -       -        -  -\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

}  // namespace
}  // namespace quentaro
