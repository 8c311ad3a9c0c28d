// The exact head waves against reference values worked out by hand, against the textbook
// formula for level layers (beside the classic model, which must agree there), against a search
// for the path of least time over the crossing points of random models, and the waves that
// cannot exist with the reason given for each.
#include "model/exact_head_waves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/ray_geometry.h"
#include "model/travel_times.h"
#include "model_test_support.h"

namespace quentaro {
namespace {

struct Model {
    std::vector<double> velocities;
    std::vector<std::array<double, 2>> thicknesses;
    double spreadLength = 110.0;
};

std::string describe(const Model& model) {
    std::ostringstream text;
    text.precision(17);
    text << "velocities";
    for (double velocity : model.velocities) text << ' ' << velocity;
    text << "; thicknesses (A/B)";
    for (const auto& pair : model.thicknesses) text << ' ' << pair[endA] << '/' << pair[endB];
    text << "; spread " << model.spreadLength;
    return text.str();
}

std::vector<ExactHeadWave> wavesOf(const Model& model) {
    return exactHeadWaves(model.velocities, model.thicknesses, model.spreadLength);
}

// ---- Reference values, velocities in m/s and times in ms -------------------------------------

struct ReferenceWave {
    int layer;
    double interceptA;
    double apparentA;  // m/s
    double interceptB;
    double apparentB;  // m/s
    double reciprocal;
};

struct ReferenceCase {
    Model model;  // velocities in m/ms, so times come out in ms
    std::vector<ReferenceWave> waves;
};

// `value` shows as `printed` when rounded to `decimals` places.
void expectPrinted(double value, double printed, int decimals, const std::string& what) {
    EXPECT_LE(std::fabs(value - printed), 0.5 * std::pow(10.0, -decimals))
        << what << ": " << value << " does not print as " << printed;
}

TEST(ExactHeadWaves, ReproduceTheReferenceTableToItsPrintedDigits) {
    const ReferenceCase cases[] = {
        {{{0.5, 2.0}, {{5, 10}}, 100}, {{2, 19.341, 1677.6, 38.682, 2483.4, 78.949}}},
        {{{0.4, 1.5, 4.0}, {{3, 6}, {8, 14}}, 115},
         {{2, 14.452, 1371.2, 28.904, 1656.7, 98.318},
          {3, 24.772, 2886.2, 47.079, 6557.2, 64.617}}},
        {{{0.3, 0.8, 1.8, 4.5}, {{2, 3}, {4, 6}, {10, 5}}, 94},
         {{2, 12.360, 779.5, 18.539, 821.7, 132.943},
          {3, 22.098, 1628.3, 33.147, 2013.8, 79.826},
          {4, 33.325, 3899.8, 39.806, 5334.0, 57.429}}},
    };
    for (const ReferenceCase& each : cases) {
        const std::vector<ExactHeadWave> waves = wavesOf(each.model);
        ASSERT_EQ(waves.size(), each.waves.size()) << describe(each.model);
        for (std::size_t at = 0; at < waves.size(); ++at) {
            const ExactHeadWave& wave = waves[at];
            const ReferenceWave& expected = each.waves[at];
            const std::string what = describe(each.model) + ", layer " + std::to_string(wave.layer);
            EXPECT_EQ(wave.layer, expected.layer) << what;
            ASSERT_TRUE(wave.exists) << what << ": " << wave.reason;
            EXPECT_EQ(wave.reason, "") << what;
            expectPrinted(wave.end[endA].interceptTime, expected.interceptA, 3, what + " tA");
            expectPrinted(wave.end[endB].interceptTime, expected.interceptB, 3, what + " tB");
            expectPrinted(wave.end[endA].apparentVelocity * 1000.0, expected.apparentA, 1,
                          what + " VA");
            expectPrinted(wave.end[endB].apparentVelocity * 1000.0, expected.apparentB, 1,
                          what + " VB");
            for (End end : bothEnds)
                expectPrinted(wave.end[end].reciprocalTime, expected.reciprocal, 3,
                              what + " reciprocal");
        }
    }
}

// ---- Level layers --------------------------------------------------------------------------

// ti = sum over j < i of 2 hj cos(theta j) / Vj, with sin(theta j) = Vj / Vi.
double textbookIntercept(const std::vector<double>& velocities,
                         const std::vector<double>& thicknesses, std::size_t layer) {
    double time = 0.0;
    for (std::size_t j = 1; j < layer; ++j) {
        const double sine = velocities[j - 1] / velocities[layer - 1];
        time += 2.0 * thicknesses[j - 1] * std::sqrt(1.0 - sine * sine) / velocities[j - 1];
    }
    return time;
}

TEST(ExactHeadWaves, LevelLayersAgreeWithTheTextbookInBothGeometries) {
    struct Case {
        std::vector<double> velocities;
        std::vector<double> thicknesses;
    };
    const Case cases[] = {
        {{1.0, 2.0}, {10.0}},
        {{0.4, 1.5, 4.0}, {3.0, 8.0}},
        {{0.3, 0.8, 1.8, 4.5}, {2.0, 4.0, 10.0}},
        {{1.0, 1.01, 1.02, 6.0}, {0.5, 25.0, 7.5}},
        {{1.5, 2.0, 3.0, 3.5}, {0.0, 12.0, 0.0}},
    };
    for (const Case& each : cases) {
        Model model{each.velocities, {}, 110.0};
        testing::EarthModel earth;
        for (double velocity : each.velocities)
            earth.velocities.push_back(static_cast<float>(velocity));
        for (double thickness : each.thicknesses) {
            model.thicknesses.push_back({thickness, thickness});
            const auto single = static_cast<float>(thickness);
            earth.thicknesses.push_back({single, single});
        }
        const ModelParameters parameters = testing::parametersOf(earth);
        LayerModel classic = testing::layerModelOf(earth);
        computeRayGeometry(parameters, classic);
        computeTravelTimes(parameters, classic);
        const std::vector<ExactHeadWave> waves = wavesOf(model);
        for (const ExactHeadWave& wave : waves) {
            const auto layer = static_cast<std::size_t>(wave.layer);
            const std::string what = describe(model) + ", layer " + std::to_string(layer);
            const double intercept = textbookIntercept(each.velocities, each.thicknesses, layer);
            const double velocity = each.velocities[layer - 1];
            const double reciprocal = intercept + 110.0 / velocity;
            ASSERT_TRUE(wave.exists) << what << ": " << wave.reason;
            for (End end : bothEnds) {
                EXPECT_NEAR(wave.end[end].interceptTime, intercept, 1e-12) << what;
                EXPECT_NEAR(wave.end[end].reciprocalTime, reciprocal, 1e-12) << what;
                EXPECT_NEAR(wave.end[end].apparentVelocity, velocity, 1e-12) << what;
                // The classic model in single precision, to its rounding.
                EXPECT_NEAR(classic.interceptTime[layer][end], intercept, 1e-5 * reciprocal)
                    << what;
                EXPECT_NEAR(classic.farEndTime[layer][end], reciprocal, 1e-5 * reciprocal) << what;
                EXPECT_NEAR(classic.apparentVelocity[layer][end], velocity, 1e-4 * velocity)
                    << what;
            }
        }
    }
}

// ---- Least time over the crossing points ---------------------------------------------------

// The interfaces as depth z = depthA + slope * x; a path crosses each at a distance x.
struct Interfaces {
    std::vector<double> depthA{0.0};
    std::vector<double> slope{0.0};
    double depth(std::size_t k, double x) const { return depthA[k] + slope[k] * x; }
};

Interfaces interfacesOf(const Model& model) {
    Interfaces interfaces;
    double depthA = 0.0;
    double depthB = 0.0;
    for (const auto& pair : model.thicknesses) {
        depthA += pair[endA];
        depthB += pair[endB];
        interfaces.depthA.push_back(depthA);
        interfaces.slope.push_back((depthB - depthA) / model.spreadLength);
    }
    return interfaces;
}

// One leg of a head wave: from a surface point at `start` through interfaces 1 to k, where
// crossing[j - 1] is the distance at which it crosses interface j, plus `pull` times the
// distance of its last crossing. The time along the interface of a whole path is split between
// its two legs this way, as pull = -heading * stretch / V (down) and +heading * stretch / V (up),
// so each leg can be minimized by itself. Every term is a length of an affine function of the
// crossings, or linear: the leg time is convex.
struct LegProblem {
    const Model& model;
    const Interfaces& interfaces;
    double start;
    double pull;

    std::size_t size() const { return interfaces.depthA.size() - 1; }

    double time(const std::vector<double>& crossing) const {
        double total = pull * crossing.back();
        double x = start;
        double z = 0.0;
        for (std::size_t j = 1; j <= crossing.size(); ++j) {
            const double nextZ = interfaces.depth(j, crossing[j - 1]);
            total += std::hypot(crossing[j - 1] - x, nextZ - z) / model.velocities[j - 1];
            x = crossing[j - 1];
            z = nextZ;
        }
        return total;
    }

    std::vector<double> gradient(const std::vector<double>& crossing) const {
        std::vector<double> gradient(crossing.size(), 0.0);
        gradient.back() = pull;
        double x = start;
        double z = 0.0;
        for (std::size_t j = 1; j <= crossing.size(); ++j) {
            const double nextZ = interfaces.depth(j, crossing[j - 1]);
            const double dx = crossing[j - 1] - x;
            const double dz = nextZ - z;
            const double length = std::hypot(dx, dz) * model.velocities[j - 1];
            gradient[j - 1] += (dx + dz * interfaces.slope[j]) / length;
            if (j >= 2) gradient[j - 2] -= (dx + dz * interfaces.slope[j - 1]) / length;
            x = crossing[j - 1];
            z = nextZ;
        }
        return gradient;
    }

    // Whether the leg through these crossings keeps inside its layers and below the surface:
    // only then is its least time that of the straight lines through the ray's construction.
    bool real(const std::vector<double>& crossing) const {
        double x = start;
        double z = 0.0;
        for (std::size_t j = 1; j <= crossing.size(); ++j) {
            const double nextZ = interfaces.depth(j, crossing[j - 1]);
            if (interfaces.depth(j, x) < z || nextZ < interfaces.depth(j - 1, crossing[j - 1]) ||
                nextZ < 0.0)
                return false;
            x = crossing[j - 1];
            z = nextZ;
        }
        return true;
    }
};

// Solves a x = b for a small system by elimination with partial pivoting.
std::vector<double> solve(std::vector<std::vector<double>> a, std::vector<double> b) {
    const std::size_t n = b.size();
    for (std::size_t column = 0; column < n; ++column) {
        std::size_t pivot = column;
        for (std::size_t row = column + 1; row < n; ++row)
            if (std::fabs(a[row][column]) > std::fabs(a[pivot][column])) pivot = row;
        std::swap(a[column], a[pivot]);
        std::swap(b[column], b[pivot]);
        for (std::size_t row = column + 1; row < n; ++row) {
            const double factor = a[row][column] / a[column][column];
            for (std::size_t k = column; k < n; ++k) a[row][k] -= factor * a[column][k];
            b[row] -= factor * b[column];
        }
    }
    std::vector<double> x(n, 0.0);
    for (std::size_t row = n; row-- > 0;) {
        double sum = b[row];
        for (std::size_t k = row + 1; k < n; ++k) sum -= a[row][k] * x[k];
        x[row] = sum / a[row][row];
    }
    return x;
}

// Newton's method with a Hessian from differences of the gradient and a halving line search;
// nothing when it does not settle (a leg whose time has no least value) or settles on a leg
// that leaves its layers.
std::optional<double> leastTime(const LegProblem& leg) {
    std::vector<double> crossing(leg.size(), leg.start);
    const double scale = leg.model.spreadLength;
    for (int iteration = 0; iteration < 200; ++iteration) {
        const std::vector<double> gradient = leg.gradient(crossing);
        std::vector<std::vector<double>> hessian(crossing.size());
        const double step = 1e-6 * scale;
        for (std::size_t j = 0; j < crossing.size(); ++j) {
            std::vector<double> above = crossing;
            std::vector<double> below = crossing;
            above[j] += step;
            below[j] -= step;
            const std::vector<double> up = leg.gradient(above);
            const std::vector<double> down = leg.gradient(below);
            for (std::size_t k = 0; k < crossing.size(); ++k)
                hessian[k].push_back((up[k] - down[k]) / (2.0 * step));
        }
        std::vector<double> move = solve(hessian, gradient);
        const double before = leg.time(crossing);
        double fraction = 1.0;
        std::vector<double> next = crossing;
        for (; fraction > 1e-12; fraction *= 0.5) {
            for (std::size_t j = 0; j < crossing.size(); ++j)
                next[j] = crossing[j] - fraction * move[j];
            if (leg.time(next) <= before) break;
        }
        double largest = 0.0;
        for (std::size_t j = 0; j < crossing.size(); ++j)
            largest = std::max(largest, std::fabs(next[j] - crossing[j]));
        crossing = next;
        if (largest < 1e-11 * scale) {
            if (!leg.real(crossing)) return std::nullopt;
            return leg.time(crossing);
        }
    }
    return std::nullopt;
}

// The least time of the head wave of `layer` from a shot at distance `shot` from end A to a
// receiver at distance `receiver`, the run along the interface counted with its sign: heading
// is +1 for a wave running toward end B, -1 toward end A.
std::optional<double> leastPathTime(const Model& model, std::size_t layer, double shot,
                                    double receiver, double heading) {
    Model upper{std::vector<double>(model.velocities.begin(), model.velocities.begin() + layer),
                std::vector<std::array<double, 2>>(model.thicknesses.begin(),
                                                   model.thicknesses.begin() + layer - 1),
                model.spreadLength};
    const Interfaces interfaces = interfacesOf(upper);
    const double stretch = std::hypot(1.0, interfaces.slope.back());
    const double pull = heading * stretch / model.velocities[layer - 1];
    const std::optional<double> down = leastTime({upper, interfaces, shot, -pull});
    const std::optional<double> up = leastTime({upper, interfaces, receiver, pull});
    if (!down || !up) return std::nullopt;
    return *down + *up;
}

// A uniform double in [low, high) from the generator's 32 bits, the same on every library.
double uniform(std::mt19937& generator, double low, double high) {
    return low + (high - low) * (static_cast<double>(generator()) / 4294967296.0);
}

Model randomModel(std::mt19937& generator) {
    Model model;
    const auto layers = 2 + generator() % 3;
    model.velocities.push_back(uniform(generator, 0.2, 2.0));
    for (std::size_t layer = 2; layer <= layers; ++layer)
        model.velocities.push_back(model.velocities.back() * uniform(generator, 1.2, 3.0));
    for (std::size_t layer = 1; layer < layers; ++layer)
        model.thicknesses.push_back({uniform(generator, 0.5, 30.0), uniform(generator, 0.5, 30.0)});
    model.spreadLength = uniform(generator, 20.0, 300.0);
    return model;
}

TEST(ExactHeadWaves, EveryLineIsTheLeastTimeOverTheCrossingPoints) {
    std::mt19937 generator(20261224);
    int modelsChecked = 0;
    while (modelsChecked < 40) {
        const Model model = randomModel(generator);
        const std::vector<ExactHeadWave> waves = wavesOf(model);
        // Models whose every leg from the ends of the spread keeps inside its layers, where
        // the least time of each leg is its Snell leg.
        bool allReal = true;
        for (const ExactHeadWave& wave : waves) {
            allReal = allReal && wave.exists;
            const auto layer = static_cast<std::size_t>(wave.layer);
            for (double receiver : {0.0, model.spreadLength})
                allReal = allReal && leastPathTime(model, layer, 0.0, receiver, 1.0) &&
                          leastPathTime(model, layer, model.spreadLength, receiver, -1.0);
        }
        if (!allReal) continue;
        ++modelsChecked;
        const double length = model.spreadLength;
        for (const ExactHeadWave& wave : waves) {
            const auto layer = static_cast<std::size_t>(wave.layer);
            for (double fraction : {0.0, 0.2, 0.55, 1.0}) {
                const double distance = fraction * length;
                const std::string what = describe(model) + ", layer " + std::to_string(layer) +
                                         ", " + std::to_string(distance) + " from the shot";
                const ExactWaveEnd& forward = wave.end[endA];
                const ExactWaveEnd& reverse = wave.end[endB];
                const auto fromA = leastPathTime(model, layer, 0.0, distance, 1.0);
                const auto fromB = leastPathTime(model, layer, length, length - distance, -1.0);
                ASSERT_TRUE(fromA && fromB) << what;
                const double tolerance = 1e-9 * forward.reciprocalTime;
                EXPECT_NEAR(forward.interceptTime + distance / forward.apparentVelocity, *fromA,
                            tolerance)
                    << what << " (forward)";
                EXPECT_NEAR(reverse.interceptTime + distance / reverse.apparentVelocity, *fromB,
                            tolerance)
                    << what << " (reverse)";
                if (fraction == 1.0) {
                    EXPECT_NEAR(forward.reciprocalTime, *fromA, tolerance) << what;
                    EXPECT_NEAR(reverse.reciprocalTime, *fromB, tolerance) << what;
                }
            }
        }
    }
}

// ---- Waves that cannot exist ---------------------------------------------------------------

TEST(ExactHeadWaves, AWaveThatCannotExistSaysWhyAndLeavesTheOthers) {
    struct Case {
        Model model;
        std::vector<std::string> reasons;  // per wave from layer 2; empty for one that exists
    };
    const std::string notFaster =
        "layer 2 is not faster than layer 1, so its critical angle is "
        "90 degrees or more";
    const Case cases[] = {
        {{{1.0, 1.0, 2.0}, {{10, 10}, {10, 10}}}, {notFaster, ""}},
        {{{2.0, 1.0}, {{10, 10}}}, {notFaster}},
        {{{1.0, 2.0, 2.0}, {{10, 10}, {10, 10}}},
         {"", "layer 3 is not faster than layer 2, so its critical angle is 90 degrees or more"}},
        {{{1.0, 2.0}, {{0, 100}}, 10},
         {"the ray rising toward end B meets the surface at 90 degrees or more"}},
        {{{1.0, 2.0}, {{100, 0}}, 10},
         {"the ray rising toward end A meets the surface at 90 degrees or more"}},
        {{{1.0, 2.0, 4.0}, {{5, 5}, {0, 200}}, 10},
         {"", "the ray rising toward end B meets interface 1 at 90 degrees or more"}},
        {{{1.0, 2.0, 4.0}, {{5, 5}, {200, 0}}, 10},
         {"", "the ray rising toward end A meets interface 1 at 90 degrees or more"}},
        {{{2.0, 1.0, 1.5}, {{5, 5}, {5, 5}}, 10},
         {notFaster, "the ray rising toward end B leaves interface 1 at 90 degrees or more"}},
        {{{1.0, 2.0, 4.0}, {{-1, 5}, {10, 10}}},
         {"interface 1 crosses the surface within the spread",
          "interface 1 crosses the surface within the spread"}},
        {{{1.0, 2.0, 4.0}, {{5, 5}, {10, -0.5}}},
         {"interface 2 crosses interface 1 within the spread",
          "interface 2 crosses interface 1 within the spread"}},
        {{{1.0, 2.0, 4.0, 8.0}, {{5, 5}, {10, 10}, {-3, 4}}},
         {"", "interface 3 crosses interface 2 within the spread",
          "interface 3 crosses interface 2 within the spread"}},
        // Layers that thin to nothing at an end, or everywhere, only touch.
        {{{1.0, 2.0, 4.0}, {{0, 5}, {0, 0}}}, {"", ""}},
    };
    for (const Case& each : cases) {
        const std::vector<ExactHeadWave> waves = wavesOf(each.model);
        ASSERT_EQ(waves.size(), each.reasons.size()) << describe(each.model);
        for (std::size_t at = 0; at < waves.size(); ++at) {
            const ExactHeadWave& wave = waves[at];
            const std::string what = describe(each.model) + ", layer " + std::to_string(wave.layer);
            EXPECT_EQ(wave.layer, static_cast<int>(at + 2)) << what;
            EXPECT_EQ(wave.reason, each.reasons[at]) << what;
            EXPECT_EQ(wave.exists, each.reasons[at].empty()) << what;
            if (wave.exists) continue;
            for (End end : bothEnds) {
                EXPECT_EQ(wave.end[end].interceptTime, 0.0) << what;
                EXPECT_EQ(wave.end[end].reciprocalTime, 0.0) << what;
                EXPECT_EQ(wave.end[end].apparentVelocity, 0.0) << what;
            }
        }
    }
}

// Beyond an end interface 2 rises above interface 1: the rays of one shot would pass there, so
// from that shot the wave along layer 3 reaches no geophone, while the other shot's rays, and
// those of layer 2, keep within the layers.
TEST(ExactHeadWaves, AShotWhoseRaysWouldPassWhereTheLayersCrossReachesNoGeophone) {
    struct Case {
        Model model;
        End unreached;
        std::string reason;
        std::array<double, 2> reached;  // from end A, of the other shot's wave
    };
    const Case cases[] = {
        {{{1.0, 1.5, 4.0}, {{5, 5}, {30, 1}}, 20},
         endB,
         "from end B it reaches no geophone of the spread: for the receiver at 0.00 from end A, "
         "the ray rising toward end B passes beyond end B, where interface 2 crosses interface 1",
         {14.443, 18.718}},
        {{{1.0, 1.5, 4.0}, {{5, 5}, {1, 30}}, 20},
         endA,
         "from end A it reaches no geophone of the spread: for the receiver at 20.00 from end A, "
         "the ray rising toward end A passes beyond end A, where interface 2 crosses interface 1",
         {1.282, 5.557}},
    };
    std::vector<double> geophones;
    for (int g = 0; g < 12; ++g) geophones.push_back(g * 20.0 / 11.0);
    for (const Case& each : cases) {
        const std::string what = describe(each.model);
        const auto waves = exactHeadWaves(each.model.velocities, each.model.thicknesses,
                                          each.model.spreadLength, geophones);
        ASSERT_EQ(waves.size(), 2u) << what;
        for (End end : bothEnds) EXPECT_TRUE(waves[0].end[end].reaches) << what;
        const ExactHeadWave& deep = waves[1];
        EXPECT_TRUE(deep.exists && deep.drawn()) << what;
        EXPECT_FALSE(deep.end[each.unreached].reaches) << what;
        EXPECT_EQ(deep.end[each.unreached].reason, each.reason) << what;
        const ExactWaveEnd& other = deep.end[each.unreached == endA ? endB : endA];
        EXPECT_TRUE(other.reaches) << what;
        expectPrinted(other.reachFrom, each.reached[0], 3, what);
        expectPrinted(other.reachTo, each.reached[1], 3, what);
    }
}

TEST(ExactHeadWaves, AWaveReachingTheSurfaceVerticallyHasAnInfiniteApparentVelocity) {
    // The dip of interface 1, atan(-33 / 44), cancels the critical angle, asin(3 / 5), for the
    // ray rising toward end B.
    const std::vector<ExactHeadWave> waves = wavesOf({{3.0, 5.0}, {{40, 7}}, 44.0});
    ASSERT_EQ(waves.size(), 1u);
    ASSERT_TRUE(waves[0].exists) << waves[0].reason;
    EXPECT_EQ(waves[0].end[endA].apparentVelocity, std::numeric_limits<double>::infinity());
    EXPECT_EQ(waves[0].end[endA].reciprocalTime, waves[0].end[endA].interceptTime);
    EXPECT_TRUE(std::isfinite(waves[0].end[endB].apparentVelocity));
}

TEST(ExactHeadWaves, OneLayerHasNoHeadWave) {
    EXPECT_TRUE(wavesOf({{1.5}, {}, 110.0}).empty());
}

TEST(ExactHeadWaves, InputOutsideItsLimitsIsRefused) {
    const double infinity = std::numeric_limits<double>::infinity();
    const Model cases[] = {
        {{}, {}, 110.0},
        {{1.0, 2.0}, {}, 110.0},
        {{1.0, 2.0}, {{1, 1}, {1, 1}}, 110.0},
        {{1.0, 2.0}, {{1, 1}}, 0.0},
        {{1.0, 2.0}, {{1, 1}}, -5.0},
        {{1.0, 2.0}, {{1, 1}}, infinity},
        {{0.0, 2.0}, {{1, 1}}, 110.0},
        {{1.0, -2.0}, {{1, 1}}, 110.0},
        {{1.0, std::nan("")}, {{1, 1}}, 110.0},
        {{1.0, 2.0}, {{1, infinity}}, 110.0},
        {{1.0, 2.0, 3.0}, {{1e308, 1}, {1e308, 1}}, 110.0},
    };
    for (const Model& model : cases)
        EXPECT_THROW(wavesOf(model), std::invalid_argument) << describe(model);
}

}  // namespace
}  // namespace quentaro
