// One residual block per pick, so that the robust loss weighs each pick alone; the lines and
// their derivatives are computed once per parameter vector and shared by all blocks. The
// derivatives are central differences of the forward model, so any geometry's model can stand
// in for it. First a Huber loss from the start, then a Cauchy loss scaled by the spread of the
// residuals found.
#include "fit/least_squares_refinement.h"

#include <ceres/ceres.h>

#include <algorithm>
#include <cmath>

namespace quentaro {
namespace {

// Parameters: log V1; log(V[i] / V[i - 1] - 1) for i = 2 .. n; the thicknesses at A, then at B.
std::size_t parameterCount(std::int16_t layers) {
    return static_cast<std::size_t>(3 * layers - 2);
}

std::vector<double> parametersOf(const FitModelValues& v) {
    const auto n = static_cast<std::size_t>(v.layerCount);
    std::vector<double> p{std::log(v.velocity[1])};
    for (std::size_t i = 2; i <= n; ++i)
        p.push_back(std::log(v.velocity[i] / v.velocity[i - 1] - 1.0));
    for (std::size_t m = 1; m < n; ++m) p.push_back(v.thicknessA[m]);
    for (std::size_t m = 1; m < n; ++m) p.push_back(v.thicknessB[m]);
    return p;
}

FitModelValues valuesOf(const double* p, const FitModelValues& shape) {
    FitModelValues v = shape;
    const auto n = static_cast<std::size_t>(v.layerCount);
    v.velocity[1] = std::exp(p[0]);
    for (std::size_t i = 2; i <= n; ++i)
        v.velocity[i] = v.velocity[i - 1] * (1.0 + std::exp(p[i - 1]));
    for (std::size_t m = 1; m < n; ++m) v.thicknessA[m] = p[n - 1 + m];
    for (std::size_t m = 1; m < n; ++m) v.thicknessB[m] = p[2 * n - 2 + m];
    return v;
}

bool finiteLines(const FitLines& lines, std::int16_t layers) {
    for (std::size_t i = 1; i <= static_cast<std::size_t>(layers); ++i)
        if (!std::isfinite(lines.interceptA[i]) || !std::isfinite(lines.interceptB[i]) ||
            !std::isfinite(lines.reciprocal[i]))
            return false;
    return true;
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
    SharedLines(FitForwardModel forward, const FitModelValues& shape)
        : forward_(forward), shape_(shape), size_(parameterCount(shape.layerCount)) {}

    bool update(const double* p, bool withDerivatives) {
        const bool same = !last_.empty() && std::equal(last_.begin(), last_.end(), p);
        if (!same) {
            last_.assign(p, p + size_);
            lines_ = forward_(valuesOf(p, shape_), FitNeed::arrivals);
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
            probe[j] = last_[j] + step;
            const FitLines up = forward_(valuesOf(probe.data(), shape_), FitNeed::linesOnly);
            probe[j] = last_[j] - step;
            const FitLines down = forward_(valuesOf(probe.data(), shape_), FitNeed::linesOnly);
            probe[j] = last_[j];
            for (std::size_t i = 1; i <= static_cast<std::size_t>(shape_.layerCount); ++i) {
                const Probes probes{up.impossible[i], down.impossible[i], step};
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

// The weak prior: the velocity ratios toward 2, each interface toward flat and toward the
// start's depth, each with a weight a hundredth of the noise per unit change, per spread length.
class PriorCost final : public ceres::CostFunction {
  public:
    PriorCost(const FitModelValues& start, double noise)
        : start_(parametersOf(start)),
          layers_(start.layerCount),
          length_(start.spreadLength),
          weight_(0.01 * noise) {
        set_num_residuals(static_cast<int>(4 * (layers_ - 1)));
        mutable_parameter_block_sizes()->push_back(
            static_cast<std::int32_t>(parameterCount(layers_)));
    }

    bool Evaluate(double const* const* parameters, double* residuals,
                  double** jacobians) const override {
        const double* p = parameters[0];
        const auto n = static_cast<std::size_t>(layers_);
        const std::size_t size = parameterCount(layers_);
        double* jacobian = jacobians != nullptr ? jacobians[0] : nullptr;
        if (jacobian != nullptr) std::fill(jacobian, jacobian + num_residuals() * size, 0.0);
        std::size_t row = 0;
        const auto set = [&](std::size_t column, double value) {
            if (jacobian != nullptr) jacobian[row * size + column] = value;
        };
        for (std::size_t i = 1; i < n; ++i, ++row) {
            residuals[row] = weight_ * p[i];
            set(i, weight_);
        }
        const double perLength = weight_ / length_;
        for (std::size_t m = 1; m < n; ++m, ++row) {
            const std::size_t a = n - 1 + m;
            const std::size_t b = 2 * n - 2 + m;
            residuals[row] = perLength * (p[a] - p[b]);
            set(a, perLength);
            set(b, -perLength);
        }
        for (std::size_t j = n; j < size; ++j, ++row) {
            residuals[row] = perLength * (p[j] - start_[j]);
            set(j, perLength);
        }
        return true;
    }

  private:
    std::vector<double> start_;
    std::int16_t layers_;
    double length_;
    double weight_;
};

struct Stage {
    std::vector<double> parameters;
    double cost;
};

Stage solve(const std::vector<FitPick>& picks, const FitModelValues& shape, FitForwardModel forward,
            std::vector<double> parameters, const std::function<ceres::LossFunction*()>& loss,
            double noise, int iterations) {
    SharedLines shared(forward, shape);
    ceres::Problem problem;
    for (const FitPick& pick : picks)
        problem.AddResidualBlock(new PickResidualCost(shared, pick), loss(), parameters.data());
    const auto n = static_cast<int>(shape.layerCount);
    if (n > 1) problem.AddResidualBlock(new PriorCost(shape, noise), nullptr, parameters.data());
    for (int m = 1; m < n; ++m) {
        problem.SetParameterLowerBound(parameters.data(), n - 1 + m, 0.0);
        problem.SetParameterLowerBound(parameters.data(), 2 * n - 2 + m, 0.0);
    }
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
    return {parameters, summary.final_cost};
}

}  // namespace

double robustLoss(double residual, double noise) {
    const double scale = cauchyPerNoise * noise;
    const double ratio = residual / scale;
    return cauchyPerNoise * cauchyPerNoise * std::log1p(ratio * ratio);
}

Refinement refineModel(const std::vector<FitPick>& picks, const FitModelValues& start,
                       FitForwardModel forward, double noise, int iterations) {
    noise = std::max(noise, smallestNoise);
    std::vector<double> parameters = parametersOf(start);
    for (const double value : parameters)
        if (!std::isfinite(value)) return {start, 0.0};
    const Stage huber = solve(
        picks, start, forward, parameters, [] { return new ceres::HuberLoss(huberScale); }, noise,
        iterations);
    const double scale = cauchyPerNoise * noise;
    const Stage cauchy = solve(
        picks, start, forward, huber.parameters, [scale] { return new ceres::CauchyLoss(scale); },
        noise, iterations);
    return {valuesOf(cauchy.parameters.data(), start), cauchy.cost};
}

}  // namespace quentaro
