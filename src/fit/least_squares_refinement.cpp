// One residual block per pick, so that the robust loss weighs each pick alone; the lines and
// their derivatives are computed once per parameter vector and shared by all blocks. The
// derivatives are central differences of the forward model, so any geometry's model can stand
// in for it. The velocities are fractions of the way to the upper bound in log velocity, each
// from the one above it, so that Ceres's box bounds hold both the range and the order.
#include "fit/least_squares_refinement.h"

#include <ceres/ceres.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "evaluation/robust_scale.h"

namespace quentaro {
namespace {

// Parameters: f1, the place of log V1 between the log bounds; f[i] for i = 2 .. n, the fraction
// of the way from log V[i - 1] to the upper bound; the thicknesses at A, then at B.
std::size_t parameterCount(std::int16_t layers) {
    return static_cast<std::size_t>(3 * layers - 2);
}

// Above 0, so that a layer is never exactly as fast as the one over it.
constexpr double smallestRise = 1e-7;

class Parameterisation {
  public:
    explicit Parameterisation(const VelocityBounds& bounds)
        : low_(std::log(bounds.lowest)), high_(std::log(bounds.highest)) {}

    std::vector<double> parametersOf(const FitModelValues& v) const {
        const auto n = static_cast<std::size_t>(v.layerCount);
        double above = std::clamp(std::log(v.velocity[1]), low_, high_);
        std::vector<double> p{high_ > low_ ? (above - low_) / (high_ - low_) : 0.0};
        for (std::size_t i = 2; i <= n; ++i) {
            const double log = std::clamp(std::log(v.velocity[i]), above, high_);
            p.push_back(high_ > above
                            ? std::clamp((log - above) / (high_ - above), smallestRise, 1.0)
                            : 1.0);
            above = log;
        }
        for (std::size_t m = 1; m < n; ++m) p.push_back(std::max(0.0, v.thicknessA[m]));
        for (std::size_t m = 1; m < n; ++m) p.push_back(std::max(0.0, v.thicknessB[m]));
        return p;
    }

    FitModelValues valuesOf(const double* p, const FitModelValues& shape) const {
        FitModelValues v = shape;
        const auto n = static_cast<std::size_t>(v.layerCount);
        double log = low_ + (high_ - low_) * p[0];
        v.velocity[1] = std::exp(log);
        for (std::size_t i = 2; i <= n; ++i) {
            log += (high_ - log) * p[i - 1];
            v.velocity[i] = std::exp(log);
        }
        for (std::size_t m = 1; m < n; ++m) v.thicknessA[m] = p[n - 1 + m];
        for (std::size_t m = 1; m < n; ++m) v.thicknessB[m] = p[2 * n - 2 + m];
        return v;
    }

    // The box of parameter j of a model of `layers` layers.
    static double lower(std::size_t j, std::int16_t layers) {
        return j == 0 ? 0.0 : j < static_cast<std::size_t>(layers) ? smallestRise : 0.0;
    }
    static double upper(std::size_t j, std::int16_t layers) {
        return j < static_cast<std::size_t>(layers) ? 1.0 : std::numeric_limits<double>::infinity();
    }

    void bound(ceres::Problem& problem, double* p, std::int16_t layers) const {
        const int n = layers;
        problem.SetParameterLowerBound(p, 0, 0.0);
        problem.SetParameterUpperBound(p, 0, 1.0);
        for (int i = 1; i < n; ++i) {
            problem.SetParameterLowerBound(p, i, smallestRise);
            problem.SetParameterUpperBound(p, i, 1.0);
        }
        for (int j = n; j < 3 * n - 2; ++j) problem.SetParameterLowerBound(p, j, 0.0);
    }

  private:
    double low_;
    double high_;
};

bool finiteLines(const FitLines& lines, std::int16_t layers) {
    for (std::size_t i = 1; i <= static_cast<std::size_t>(layers); ++i)
        if (!std::isfinite(lines.interceptA[i]) || !std::isfinite(lines.interceptB[i]) ||
            !std::isfinite(lines.reciprocal[i]))
            return false;
    return true;
}

bool finiteLine(const FitLines& lines, std::size_t i) {
    return std::isfinite(lines.interceptA[i]) && std::isfinite(lines.interceptB[i]) &&
           std::isfinite(lines.reciprocal[i]);
}

// The two probes of one parameter for one wave. A thickness at its bound of 0 probed below it
// makes an interface cross the one above, and the exact geometry's wave vanishes on that side:
// the slope is then the one-sided difference toward the side where the wave exists.
struct Probes {
    bool upImpossible;
    bool downImpossible;
    double step;

    double slope(double up, double centre, double down) const {
        if (upImpossible && downImpossible) return 0.0;
        if (upImpossible) return (centre - down) / step;
        if (downImpossible) return (up - centre) / step;
        return (up - down) / (2 * step);
    }
};

// The lines at the last parameter vector asked for, with their derivatives when asked.
class SharedLines {
  public:
    SharedLines(FitForwardModel forward, const FitModelValues& shape, const Parameterisation& form)
        : forward_(forward), form_(form), shape_(shape), size_(parameterCount(shape.layerCount)) {}

    bool update(const double* p, bool withDerivatives) {
        const bool same = !last_.empty() && std::equal(last_.begin(), last_.end(), p);
        if (!same) {
            last_.assign(p, p + size_);
            lines_ = forward_(form_.valuesOf(p, shape_), FitNeed::arrivals);
            valid_ = finiteLines(lines_, shape_.layerCount);
            derived_ = false;
        }
        if (valid_ && withDerivatives && !derived_) derive();
        return valid_;
    }
    const FitLines& lines() const { return lines_; }
    const std::vector<FitLines>& derivatives() const { return derivatives_; }
    double length() const { return shape_.spreadLength; }
    std::int16_t layers() const { return shape_.layerCount; }

  private:
    void derive() {
        derivatives_.assign(size_, FitLines{});
        std::vector<double> probe = last_;
        for (std::size_t j = 0; j < size_; ++j) {
            const double step = 1e-6 * std::max(1.0, std::fabs(last_[j]));
            // A probe beyond the box is no model: the difference is one-sided there.
            const bool upOutside = last_[j] + step > Parameterisation::upper(j, shape_.layerCount);
            const bool downOutside =
                last_[j] - step < Parameterisation::lower(j, shape_.layerCount);
            probe[j] = last_[j] + step;
            const FitLines up = forward_(form_.valuesOf(probe.data(), shape_), FitNeed::linesOnly);
            probe[j] = last_[j] - step;
            const FitLines down =
                forward_(form_.valuesOf(probe.data(), shape_), FitNeed::linesOnly);
            probe[j] = last_[j];
            for (std::size_t i = 1; i <= static_cast<std::size_t>(shape_.layerCount); ++i) {
                const Probes probes{up.impossible[i] || upOutside || !finiteLine(up, i),
                                    down.impossible[i] || downOutside || !finiteLine(down, i),
                                    step};
                derivatives_[j].interceptA[i] =
                    probes.slope(up.interceptA[i], lines_.interceptA[i], down.interceptA[i]);
                derivatives_[j].interceptB[i] =
                    probes.slope(up.interceptB[i], lines_.interceptB[i], down.interceptB[i]);
                derivatives_[j].reciprocal[i] =
                    probes.slope(up.reciprocal[i], lines_.reciprocal[i], down.reciprocal[i]);
            }
        }
        derived_ = true;
    }

    FitForwardModel forward_;
    const Parameterisation& form_;
    FitModelValues shape_;
    std::size_t size_;
    std::vector<double> last_;
    FitLines lines_;
    std::vector<FitLines> derivatives_;
    bool valid_ = false;
    bool derived_ = false;
};

// The pick's time minus the model's first arrival, the earliest of the lines at its distance.
class PickResidualCost final : public ceres::CostFunction {
  public:
    PickResidualCost(SharedLines& shared, const FitPick& pick) : shared_(shared), pick_(pick) {
        set_num_residuals(1);
        mutable_parameter_block_sizes()->push_back(
            static_cast<std::int32_t>(parameterCount(shared.layers())));
    }

    bool Evaluate(double const* const* parameters, double* residuals,
                  double** jacobians) const override {
        const bool derivatives = jacobians != nullptr && jacobians[0] != nullptr;
        if (!shared_.update(parameters[0], derivatives)) return false;
        const double length = shared_.length();
        const FitArrival first =
            fitFirstArrival(shared_.lines(), shared_.layers(), pick_.fromA, pick_.distance, length);
        residuals[0] = pick_.time - first.time;
        if (derivatives) {
            const double along = (pick_.fromA ? pick_.distance : length - pick_.distance) / length;
            const auto i = static_cast<std::size_t>(first.layer);
            const auto& d = shared_.derivatives();
            for (std::size_t j = 0; j < d.size(); ++j) {
                const double intercept = pick_.fromA ? d[j].interceptA[i] : d[j].interceptB[i];
                jacobians[0][j] = -(intercept * (1.0 - along) + d[j].reciprocal[i] * along);
            }
        }
        return true;
    }

  private:
    SharedLines& shared_;
    FitPick pick_;
};

// The weak prior: each velocity toward twice the one above, each interface toward flat and
// toward the start's depth, each with a weight a hundredth of the scale per unit change (of log
// velocity, or of thickness per spread length).
class PriorResiduals {
  public:
    PriorResiduals(const FitModelValues& start, const Parameterisation& form, double scale)
        : start_(start), form_(form), weight_(0.01 * scale) {}

    int count() const { return 4 * (start_.layerCount - 1); }

    bool operator()(double const* const* parameters, double* residuals) const {
        const FitModelValues v = form_.valuesOf(parameters[0], start_);
        const auto n = static_cast<std::size_t>(v.layerCount);
        const double perLength = weight_ / v.spreadLength;
        std::size_t row = 0;
        for (std::size_t i = 2; i <= n; ++i)
            residuals[row++] =
                weight_ * (std::log(v.velocity[i] / v.velocity[i - 1]) - std::log(2.0));
        for (std::size_t m = 1; m < n; ++m)
            residuals[row++] = perLength * (v.thicknessA[m] - v.thicknessB[m]);
        for (std::size_t m = 1; m < n; ++m) {
            residuals[row++] = perLength * (v.thicknessA[m] - start_.thicknessA[m]);
            residuals[row++] = perLength * (v.thicknessB[m] - start_.thicknessB[m]);
        }
        return true;
    }

  private:
    FitModelValues start_;
    const Parameterisation& form_;
    double weight_;
};

// One solve of Huber's loss at `scale`, from `parameters`.
std::vector<double> solve(const std::vector<FitPick>& picks, const FitModelValues& shape,
                          FitForwardModel forward, const Parameterisation& form,
                          std::vector<double> parameters, double scale, int iterations) {
    SharedLines shared(forward, shape, form);
    ceres::Problem problem;
    for (const FitPick& pick : picks)
        problem.AddResidualBlock(new PickResidualCost(shared, pick),
                                 new ceres::HuberLoss(huberPerScale * scale), parameters.data());
    if (shape.layerCount > 1) {
        auto* prior = new ceres::DynamicNumericDiffCostFunction<PriorResiduals, ceres::CENTRAL>(
            new PriorResiduals(shape, form, scale));
        prior->AddParameterBlock(static_cast<int>(parameters.size()));
        prior->SetNumResiduals(4 * (shape.layerCount - 1));
        problem.AddResidualBlock(prior, nullptr, parameters.data());
    }
    form.bound(problem, parameters.data(), shape.layerCount);
    ceres::Solver::Options options;
    options.linear_solver_type = ceres::DENSE_QR;
    options.max_num_iterations = iterations;
    options.function_tolerance = 1e-14;
    options.gradient_tolerance = 1e-16;
    options.parameter_tolerance = 1e-12;
    options.logging_type = ceres::SILENT;
    options.num_threads = 1;
    ceres::Solver::Summary summary;
    ceres::Solve(options, &problem, &summary);
    return parameters;
}

double scaleAt(const std::vector<FitPick>& picks, const FitModelValues& values,
               FitForwardModel forward) {
    const double scale = robustScaleOf(residualsOf(picks, values, forward));
    return std::isfinite(scale) ? std::max(scale, smallestScale) : 1.0;
}

}  // namespace

std::vector<double> residualsOf(const std::vector<FitPick>& picks, const FitModelValues& values,
                                FitForwardModel forward) {
    const FitLines lines = forward(values, FitNeed::arrivals);
    std::vector<double> residuals;
    residuals.reserve(picks.size());
    for (const FitPick& pick : picks) {
        const double time = fitFirstArrival(lines, values.layerCount, pick.fromA, pick.distance,
                                            values.spreadLength)
                                .time;
        residuals.push_back(std::isfinite(time) ? pick.time - time
                                                : std::numeric_limits<double>::infinity());
    }
    return residuals;
}

Refinement refineModel(const std::vector<FitPick>& picks, const FitModelValues& start,
                       FitForwardModel forward, const VelocityBounds& bounds, int iterations,
                       int rounds) {
    const Parameterisation form(bounds);
    std::vector<double> parameters = form.parametersOf(start);
    for (const double value : parameters)
        if (!std::isfinite(value)) return {start, scaleAt(picks, start, forward)};
    FitModelValues values = form.valuesOf(parameters.data(), start);
    double scale = scaleAt(picks, values, forward);
    for (int round = 0; round < rounds; ++round) {
        parameters = solve(picks, start, forward, form, parameters, scale, iterations);
        values = form.valuesOf(parameters.data(), start);
        const double moved = scaleAt(picks, values, forward);
        const bool settled = std::fabs(moved - scale) <= 0.05 * scale;
        scale = moved;
        if (settled) break;
    }
    return {values, scale};
}

}  // namespace quentaro
