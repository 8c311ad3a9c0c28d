// Gauss-Newton on m = log(slowness): at each model the picks' times and rays, the Jacobian of
// the weighted times (a ray's length in a cell times the cell's slowness, over the pick's
// error), then the step that minimises |J d - r|^2 + lambda^2 |R (m + d)|^2 by conjugate
// gradients on the normal equations (CGLS, the columns scaled to one), halved while it does not
// lower that sum (and shortened where it would fit the picks closer than their errors), the
// model held within the velocity bounds. It stops at a chi-squared of 1,
// when the chi-squared falls by less than a hundredth, or at the iteration limit.
#include "tomo/tomo_inversion.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "tomo/model_unknowns.h"

namespace quentaro {
namespace {

using Vector = Eigen::VectorXd;

constexpr int stepHalvings = 4;
constexpr int landingBisections = 4;
constexpr double leastFall = 0.01;
constexpr int conjugateGradientLimit = 400;
constexpr double conjugateGradientTolerance = 1e-6;

struct ModelState {
    Vector m;
    ModelledPicks modelled;
    Vector residual;  // weighted: (observed - computed) / error
    TomoIteration figures;
    double objective = 0.0;
};

// The least-squares problem of one step, [J; lambda R] d = [r; -lambda R m], in columns scaled
// to unit length (d = scale * y): the cells no ray crosses are held by the roughness alone, and
// their columns are far shorter than the others.
struct StepProblem {
    const SparseMatrix& j;
    const SparseMatrix& roughness;
    double lambda;
    Vector scale;
};

Vector columnScales(const SparseMatrix& j, const SparseMatrix& roughness, double lambda) {
    Vector scale = Vector::Zero(j.cols());
    for (int k = 0; k < j.outerSize(); ++k)
        for (SparseMatrix::InnerIterator it(j, k); it; ++it)
            scale[it.col()] += it.value() * it.value();
    for (int k = 0; k < roughness.outerSize(); ++k)
        for (SparseMatrix::InnerIterator it(roughness, k); it; ++it)
            scale[it.col()] += lambda * lambda * it.value() * it.value();
    return scale.unaryExpr([](double s) { return s > 0.0 ? 1.0 / std::sqrt(s) : 0.0; });
}

// Conjugate gradients on the normal equations (CGLS) from d = 0, the right side `top` (the
// picks' rows) over `bottom` (the roughness's), until the gradient has fallen by the tolerance.
Vector solveByCgls(const StepProblem& problem, Vector top, Vector bottom) {
    const SparseMatrix& j = problem.j;
    const SparseMatrix& r = problem.roughness;
    const double lambda = problem.lambda;
    const auto apply = [&](const Vector& y, Vector& aboveRows, Vector& belowRows) {
        const Vector x = problem.scale.cwiseProduct(y);
        aboveRows = j * x;
        belowRows = lambda * (r * x);
    };
    const auto applyTransposed = [&](const Vector& aboveRows, const Vector& belowRows) {
        const Vector x = j.transpose() * aboveRows + lambda * (r.transpose() * belowRows);
        return Vector(problem.scale.cwiseProduct(x));
    };
    Vector y = Vector::Zero(j.cols());
    Vector s = applyTransposed(top, bottom);
    Vector p = s;
    double gamma = s.squaredNorm();
    const double first = gamma;
    Vector qTop, qBottom;
    for (int k = 0; k < conjugateGradientLimit && gamma > 0.0; ++k) {
        apply(p, qTop, qBottom);
        const double q = qTop.squaredNorm() + qBottom.squaredNorm();
        if (!(q > 0.0)) break;
        const double alpha = gamma / q;
        y += alpha * p;
        top -= alpha * qTop;
        bottom -= alpha * qBottom;
        s = applyTransposed(top, bottom);
        const double next = s.squaredNorm();
        if (next <= conjugateGradientTolerance * conjugateGradientTolerance * first) break;
        p = s + (next / gamma) * p;
        gamma = next;
    }
    return problem.scale.cwiseProduct(y);
}

class GaussNewton {
  public:
    GaussNewton(const TomoGrid& grid, const std::vector<TomoPick>& picks,
                const TomoSettings& settings)
        : grid_(grid),
          picks_(picks),
          settings_(settings),
          unknowns_(unknownsOf(grid)),
          roughness_(roughnessOperator(grid, unknowns_, settings.zWeight)),
          lowest_(std::log(1.0 / settings.maxVelocity)),
          highest_(std::log(1.0 / settings.minVelocity)) {}

    Vector startOf(const std::vector<double>& slowness) const {
        Vector m(static_cast<Eigen::Index>(unknowns_.cells.size()));
        for (Eigen::Index at = 0; at < m.size(); ++at)
            m[at] = std::clamp(std::log(slowness[unknowns_.cells[static_cast<std::size_t>(at)]]),
                               lowest_, highest_);
        return m;
    }

    std::vector<double> slownessOf(const Vector& m) const {
        std::vector<double> slowness(grid_.cellCount(), 0.0);
        for (Eigen::Index at = 0; at < m.size(); ++at)
            slowness[unknowns_.cells[static_cast<std::size_t>(at)]] = std::exp(m[at]);
        return slowness;
    }

    ModelState evaluate(Vector m) const {
        ModelState state;
        state.modelled = modelPicks(grid_, slownessOf(m), picks_, true, settings_.threads);
        state.residual.resize(static_cast<Eigen::Index>(picks_.size()));
        double squares = 0.0;
        for (std::size_t at = 0; at < picks_.size(); ++at) {
            const double misfit = picks_[at].timeS - state.modelled.timesS[at];
            state.residual[static_cast<Eigen::Index>(at)] = misfit / picks_[at].errorS;
            squares += misfit * misfit;
        }
        const double count = std::max<double>(1.0, static_cast<double>(picks_.size()));
        state.figures.chi2 = state.residual.squaredNorm() / count;
        state.figures.rmsMs = 1000.0 * std::sqrt(squares / count);
        state.figures.roughness = (roughness_ * m).squaredNorm();
        state.objective = state.residual.squaredNorm() +
                          settings_.lambda * settings_.lambda * state.figures.roughness;
        state.m = std::move(m);
        return state;
    }

    SparseMatrix jacobian(const ModelState& state) const {
        std::vector<Eigen::Triplet<double>> entries;
        for (std::size_t pick = 0; pick < picks_.size(); ++pick)
            for (const auto& [cell, length] : state.modelled.rays[pick].lengths) {
                const auto unknown = unknowns_.unknown[cell];
                if (unknown < 0) continue;
                entries.emplace_back(static_cast<int>(pick), static_cast<int>(unknown),
                                     length * std::exp(state.m[unknown]) / picks_[pick].errorS);
            }
        SparseMatrix j(static_cast<Eigen::Index>(picks_.size()), state.m.size());
        j.setFromTriplets(entries.begin(), entries.end());
        return j;
    }

    // The step d of least |J d - r|^2 + lambda^2 |R (m + d)|^2.
    Vector step(const ModelState& state) const {
        const SparseMatrix j = jacobian(state);
        const double lambda = settings_.lambda;
        const StepProblem problem{j, roughness_, lambda, columnScales(j, roughness_, lambda)};
        return solveByCgls(problem, state.residual, -lambda * (roughness_ * state.m));
    }

    Vector bounded(Vector m) const {
        return m.unaryExpr([this](double v) { return std::clamp(v, lowest_, highest_); });
    }

    std::vector<double> coverageOf(const ModelState& state) const {
        std::vector<double> coverage(grid_.cellCount(), 0.0);
        for (const RayPath& ray : state.modelled.rays)
            for (const auto& [cell, length] : ray.lengths) coverage[cell] += length;
        return coverage;
    }

  private:
    const TomoGrid& grid_;
    const std::vector<TomoPick>& picks_;
    const TomoSettings& settings_;
    ModelUnknowns unknowns_;
    SparseMatrix roughness_;
    double lowest_;
    double highest_;
};

// A step that takes the chi-squared from above 1 to below it goes too far: the picks are fitted
// closer than their errors allow, and the model takes on their noise. The step is shortened by
// bisection to where the chi-squared comes to between 0.95 and 1.
ModelState landAtOne(const GaussNewton& solver, const ModelState& state, const Vector& direction,
                     double length, ModelState reached) {
    double fitting = length;  // its chi-squared at or below 1
    double short_ = 0.0;      // above 1
    for (int bisection = 0; bisection < landingBisections && reached.figures.chi2 < 0.95;
         ++bisection) {
        const double middle = 0.5 * (short_ + fitting);
        ModelState trial = solver.evaluate(solver.bounded(state.m + middle * direction));
        if (trial.figures.chi2 > 1.0) {
            short_ = middle;
            continue;
        }
        fitting = middle;
        if (trial.objective < state.objective) reached = std::move(trial);
    }
    return reached;
}

// The step from `state`, halved until it lowers the objective; nothing when no step does.
std::optional<ModelState> searchLine(const GaussNewton& solver, const ModelState& state) {
    const Vector direction = solver.step(state);
    double length = 1.0;
    for (int halving = 0; halving <= stepHalvings; ++halving, length /= 2.0) {
        ModelState trial = solver.evaluate(solver.bounded(state.m + length * direction));
        if (!(trial.objective < state.objective)) continue;
        if (state.figures.chi2 > 1.0 && trial.figures.chi2 < 0.95)
            return landAtOne(solver, state, direction, length, std::move(trial));
        return trial;
    }
    return std::nullopt;
}

}  // namespace

Tomogram invertPicks(const TomoGrid& grid, const std::vector<TomoPick>& picks,
                     const std::vector<double>& start, const TomoSettings& settings,
                     const TomoProgress& progress) {
    const GaussNewton solver(grid, picks, settings);
    ModelState state = solver.evaluate(solver.startOf(start));
    Tomogram tomogram;
    tomogram.iterations.push_back(state.figures);
    if (progress) progress(0, state.figures);
    tomogram.stop = TomoStop::iterationLimit;
    for (int iteration = 1; iteration <= settings.maxIterations; ++iteration) {
        if (state.figures.chi2 <= 1.0) {
            tomogram.stop = TomoStop::fitted;
            break;
        }
        auto next = searchLine(solver, state);
        if (!next) {
            tomogram.stop = TomoStop::noMoreFall;
            break;
        }
        const double before = state.figures.chi2;
        state = std::move(*next);
        tomogram.iterations.push_back(state.figures);
        if (progress) progress(iteration, state.figures);
        if (state.figures.chi2 <= 1.0) {
            tomogram.stop = TomoStop::fitted;
            break;
        }
        if (before - state.figures.chi2 < leastFall * before) {
            tomogram.stop = TomoStop::noMoreFall;
            break;
        }
    }
    tomogram.slowness = solver.slownessOf(state.m);
    tomogram.coverage = solver.coverageOf(state);
    tomogram.computedS = state.modelled.timesS;
    tomogram.rays = std::move(state.modelled.rays);
    return tomogram;
}

}  // namespace quentaro
