// Each layer is a small nonlinear system of three equations in three unknowns, solved by
// Levenberg-Marquardt steps on the forward model of the layers down to it, from the textbook
// start: the mean of the two apparent slownesses, and the thicknesses whose intercepts a flat
// layer would give. A refractor seen from one shot gives two equations only: its velocity is
// then guessed, a few times over, and its thicknesses solved from the two.
#include "fit/line_inversion.h"

#include <Eigen/Dense>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "state/program_state.h"

namespace quentaro {
namespace {

constexpr int mostSteps = 60;

// The velocities guessed for a refractor seen from one shot, as multiples of the one above; its
// flat model is one more guess. Beyond this many such refractors only the flat one is taken, so
// that the starts stay few.
constexpr std::array<double, 4> velocityRatios{1.4, 2.0, 3.0, 5.0};
constexpr int mostGuessedLayers = 2;

// How layer k is solved: from all three of its lines, or from those its picks show with its
// velocity held at a guess.
struct LayerSolve {
    std::array<bool, 2> unseen{};
    double velocity = 0.0;  // 0: free
};

// The unknowns of layer k: log(V[k] / V[k - 1] - 1) and the thicknesses over it at A and B.
using Unknowns = Eigen::Vector3d;

FitModelValues withLayer(FitModelValues v, std::size_t k, const Unknowns& z) {
    v.layerCount = static_cast<std::int16_t>(k);
    v.velocity[k] = v.velocity[k - 1] * (1.0 + std::exp(z(0)));
    v.thicknessA[k - 1] = std::max(0.0, z(1));
    v.thicknessB[k - 1] = std::max(0.0, z(2));
    return v;
}

struct Mismatch {
    Eigen::Vector3d values;
    bool valid;
};

Mismatch mismatchOf(const FitModelValues& v, std::size_t k, const FitLineSet& target,
                    FitForwardModel forward, const LayerSolve& how) {
    const FitLines lines = forward(v, FitNeed::linesOnly);
    const Eigen::Vector3d m(how.unseen[endA] ? 0.0 : lines.interceptA[k] - target.interceptA[k],
                            how.unseen[endB] ? 0.0 : lines.interceptB[k] - target.interceptB[k],
                            lines.reciprocal[k] - target.reciprocal[k]);
    return {m, m.allFinite() && !lines.impossible[k]};
}

Unknowns textbookStart(const FitModelValues& above, std::size_t k, const FitLineSet& target,
                       FitForwardModel forward, const LayerSolve& how) {
    const double length = above.spreadLength;
    const double slopeA = (target.reciprocal[k] - target.interceptA[k]) / length;
    const double slopeB = (target.reciprocal[k] - target.interceptB[k]) / length;
    const double over = above.velocity[k - 1];
    double velocity = slopeA + slopeB > 0.0 ? 2.0 / (slopeA + slopeB) : 2.0 * over;
    velocity = how.velocity > 0.0 ? how.velocity : std::max(velocity, 1.05 * over);
    const double perThickness = 2.0 * std::sqrt(1.0 - (over / velocity) * (over / velocity)) / over;
    Unknowns z(std::log(velocity / over - 1.0), 0.0, 0.0);
    const FitLines thin = forward(withLayer(above, k, z), FitNeed::linesOnly);
    const double fromAbove = std::isfinite(thin.interceptA[k]) ? thin.interceptA[k] : 0.0;
    const double fromAboveB = std::isfinite(thin.interceptB[k]) ? thin.interceptB[k] : 0.0;
    z(1) = std::max(0.0, (target.interceptA[k] - fromAbove) / perThickness);
    z(2) = std::max(0.0, (target.interceptB[k] - fromAboveB) / perThickness);
    return z;
}

Eigen::Matrix3d jacobianAt(const FitModelValues& above, std::size_t k, const Unknowns& z,
                           const Mismatch& centre, const FitLineSet& target,
                           FitForwardModel forward, const LayerSolve& how) {
    Eigen::Matrix3d jacobian = Eigen::Matrix3d::Zero();
    for (int j = how.velocity > 0.0 ? 1 : 0; j < 3; ++j) {
        Unknowns probe = z;
        const double step = 1e-7 * std::max(1.0, std::fabs(z(j)));
        probe(j) += step;
        const Mismatch up = mismatchOf(withLayer(above, k, probe), k, target, forward, how);
        if (up.valid) jacobian.col(j) = (up.values - centre.values) / step;
    }
    return jacobian;
}

// Layer k's unknowns that bring its three lines nearest to the target's.
Unknowns solvedLayer(const FitModelValues& above, std::size_t k, const FitLineSet& target,
                     FitForwardModel forward, const LayerSolve& how) {
    Unknowns z = textbookStart(above, k, target, forward, how);
    Mismatch now = mismatchOf(withLayer(above, k, z), k, target, forward, how);
    if (!now.valid) return z;
    double damping = 1e-3;
    for (int step = 0; step < mostSteps && now.values.squaredNorm() > 1e-26; ++step) {
        const Eigen::Matrix3d j = jacobianAt(above, k, z, now, target, forward, how);
        Eigen::Matrix3d normal = j.transpose() * j;
        normal.diagonal() *= 1.0 + damping;
        if (how.velocity > 0.0) normal(0, 0) = 1.0;  // the velocity held: no step in it
        const Unknowns move = normal.ldlt().solve(-j.transpose() * now.values);
        Unknowns next = z + move;
        next(1) = std::max(0.0, next(1));
        next(2) = std::max(0.0, next(2));
        const Mismatch tried = mismatchOf(withLayer(above, k, next), k, target, forward, how);
        if (move.allFinite() && tried.valid &&
            tried.values.squaredNorm() < now.values.squaredNorm()) {
            z = next;
            now = tried;
            damping = std::max(1e-9, damping / 4.0);
        } else {
            damping *= 8.0;
            if (damping > 1e8) break;
        }
    }
    return z;
}

}  // namespace

FitModelValues withinBounds(FitModelValues v, const VelocityBounds& bounds) {
    const auto n = static_cast<std::size_t>(v.layerCount);
    for (std::size_t i = 1; i <= n; ++i) {
        double& velocity = v.velocity[i];
        if (!std::isfinite(velocity)) velocity = bounds.highest;
        velocity = std::clamp(velocity, bounds.lowest, bounds.highest);
        if (i > 1 && velocity <= v.velocity[i - 1])
            velocity = std::min(bounds.highest, v.velocity[i - 1] * (1.0 + 1e-6));
    }
    for (std::size_t m = 1; m < n; ++m) {
        if (!std::isfinite(v.thicknessA[m]) || v.thicknessA[m] < 0.0) v.thicknessA[m] = 0.0;
        if (!std::isfinite(v.thicknessB[m]) || v.thicknessB[m] < 0.0) v.thicknessB[m] = 0.0;
    }
    return v;
}

namespace {

// The models of layers 1 to k - 1 in `above`, each with layer k added: its flat model and, for a
// refractor seen from one shot (while fewer than the most are guessed), one for each velocity
// guessed.
std::vector<FitModelValues> withLayerSolved(const std::vector<FitModelValues>& above, std::size_t k,
                                            bool guessed, const FitLineSet& lines,
                                            FitForwardModel forward, const VelocityBounds& bounds) {
    std::vector<FitModelValues> models;
    for (const FitModelValues& v : above) {
        models.push_back(
            withinBounds(withLayer(v, k, solvedLayer(v, k, lines, forward, {})), bounds));
        if (!guessed) continue;
        for (const double ratio : velocityRatios) {
            const LayerSolve how{lines.unseen[k], ratio * v.velocity[k - 1]};
            models.push_back(
                withinBounds(withLayer(v, k, solvedLayer(v, k, lines, forward, how)), bounds));
        }
    }
    return models;
}

}  // namespace

std::vector<FitModelValues> modelsOfLines(const FitLineSet& lines, double spreadLength,
                                          FitForwardModel forward, const VelocityBounds& bounds) {
    FitModelValues v;
    v.layerCount = 1;
    v.spreadLength = spreadLength;
    v.velocity[1] = lines.directSlowness > 0.0 ? 1.0 / lines.directSlowness : bounds.highest;
    std::vector<FitModelValues> models{withinBounds(v, bounds)};
    int guessedLayers = 0;
    for (std::size_t k = 2; k <= static_cast<std::size_t>(lines.layerCount); ++k) {
        const bool oneShot = lines.unseen[k][endA] || lines.unseen[k][endB];
        const bool guessed = oneShot && guessedLayers < mostGuessedLayers;
        models = withLayerSolved(models, k, guessed, lines, forward, bounds);
        if (guessed) ++guessedLayers;
    }
    return models;
}

FitModelValues modelOfLines(const FitLineSet& lines, double spreadLength, FitForwardModel forward,
                            const VelocityBounds& bounds) {
    return modelsOfLines(lines, spreadLength, forward, bounds).front();
}

}  // namespace quentaro
