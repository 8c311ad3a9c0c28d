// The straight fit is the points' principal axis (total least squares): a line laid out north
// to south fits as well as one laid out east to west. Sums are taken about the means, so that
// UTM-sized coordinates keep their millimetres.
#include "exchange/line_positions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "exchange/exchange_numbers.h"

namespace quentaro {

// Finds the fit's direction from the scatter of the points, projects each point onto it, and gives
// the projections shifted to start at 0, or the point furthest off when it breaks the limit. `y`
// needs an entry for each entry of `x`; no points give an empty list.
std::variant<std::vector<double>, OffTheLine> positionsAlongLine(const std::vector<double>& x,
                                                                 const std::vector<double>& y) {
    const std::size_t n = x.size();
    if (n == 0) return std::vector<double>{};
    double meanX = 0.0, meanY = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        meanX += x[i] / static_cast<double>(n);
        meanY += y[i] / static_cast<double>(n);
    }
    double sxx = 0.0, syy = 0.0, sxy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sxx += (x[i] - meanX) * (x[i] - meanX);
        syy += (y[i] - meanY) * (y[i] - meanY);
        sxy += (x[i] - meanX) * (y[i] - meanY);
    }
    // The direction of the larger eigenvalue of the scatter matrix.
    const double angle = 0.5 * std::atan2(2.0 * sxy, sxx - syy);
    // For points (0, 0) and (0, 10), sxx and sxy are 0 and syy is 50: the angle is 90 degrees and
    // the direction (0, 1).
    double ux = std::cos(angle);
    double uy = std::sin(angle);
    if (ux < 0.0 || (ux == 0.0 && uy < 0.0)) {
        ux = -ux;
        uy = -uy;
    }
    std::vector<double> along(n);
    OffTheLine worst;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = x[i] - meanX;
        const double dy = y[i] - meanY;
        along[i] = dx * ux + dy * uy;
        // The cross product with the unit direction is the distance square to the line, as the dot
        // product above is the distance along it.
        const double offset = std::abs(-dx * uy + dy * ux);
        if (offset > worst.offset) worst = {i, offset, 0.0};
    }
    const auto [low, high] = std::minmax_element(along.begin(), along.end());
    worst.length = *high - *low;
    if (worst.offset > largestLineOffset * worst.length) return worst;
    // A copy, since `low` points into `along`: the loop turns the smallest entry into 0, and
    // reading it through `low` would leave later entries unshifted.
    const double start = *low;
    for (double& position : along) position -= start;
    return along;
}

// No problem is returned both when the positions were replaced and when nothing needed replacing;
// `alongLine` is set only in the first case. The sensors, `yz` and `lines` must run in the same
// order.
std::optional<InputProblem> takeAlongLine(SgtContent& content,
                                          const std::vector<std::array<double, 2>>& yz,
                                          const std::vector<int>& lines) {
    std::vector<double> y;
    for (const auto& h : yz) y.push_back(h[0]);
    // True for an empty list too, so `front` is never called on one.
    if (std::all_of(y.begin(), y.end(), [&y](double v) { return v == y.front(); }))
        return std::nullopt;
    const auto along = positionsAlongLine(content.sensorX, y);
    if (const auto* off = std::get_if<OffTheLine>(&along))
        return InputProblem{lines[off->point],
                            "sensor " + std::to_string(off->point + 1) + " stands " +
                                exchangeNumberText(static_cast<float>(off->offset)) +
                                " m off the straight line of the sensors, more than 1 % of its "
                                "length " +
                                exchangeNumberText(static_cast<float>(off->length)) +
                                " m; the positions must lie on one line"};
    // Reached only once the fit is accepted, so a refused file keeps its sensor positions.
    content.sensorX = std::get<std::vector<double>>(along);
    content.alongLine = true;
    const auto [low, high] = std::minmax_element(content.sensorX.begin(), content.sensorX.end());
    content.warnings.push_back(
        {0,
         "the sensors' x and y are two horizontal coordinates: positions are taken along "
         "their straight line, from 0 to " +
             exchangeNumberText(static_cast<float>(*high - *low)) + " m"});
    return std::nullopt;
}

}  // namespace quentaro
