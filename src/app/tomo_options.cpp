// The values of the tomography's options: positive numbers, pairs of them parted by a colon,
// and counts.
#include "app/tomo_options.h"

#include <algorithm>
#include <charconv>
#include <thread>

#include "app/shot_options.h"

namespace quentaro {

// An empty string means success; on refusal `into` keeps its old value. The negated comparison
// refuses a NaN too.
std::string takePositive(double& into, std::string_view name, const std::string& value) {
    const auto number = positionOf(value);
    if (!number || !(*number > 0.0)) return positionRefusal(name, "a positive number", value);
    into = *number;
    return {};
}

// Parses into a local first, so a refused value leaves the optional as it was, empty or not.
std::string takePositive(std::optional<double>& into, std::string_view name,
                         const std::string& value) {
    double number = 0.0;
    std::string problem = takePositive(number, name, value);
    if (problem.empty()) into = number;
    return problem;
}

std::string takeCount(int& into, std::string_view name, const std::string& value, int least) {
    int count = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
    // Parsing stops at the first character that is no digit, so "12x" fails the test on `end`; an
    // empty text or a number too large for int fails the test on `error`.
    if (error != std::errc() || end != value.data() + value.size() || count < least || count > 1000)
        return positionRefusal(name, "a whole number from " + std::to_string(least) + " to 1000",
                               value);
    into = count;
    return {};
}

std::string takeErrorRule(TomoRequest& request, const std::string& value) {
    const auto parts = positionsOf(value, 2);
    // Neither part is negative once the first tests pass, so the sum is 0 just when both are:
    // "0:0.02" is taken, "0:0" refused.
    if (!parts || (*parts)[0] < 0.0 || (*parts)[1] < 0.0 || (*parts)[0] + (*parts)[1] <= 0.0)
        return positionRefusal(
            "error", "ABS_MS:REL, milliseconds and a fraction of the time, not both 0", value);
    request.line.errors = {(*parts)[0], (*parts)[1]};
    return {};
}

std::string takeVelocityBounds(TomoRequest& request, const std::string& value) {
    const auto parts = positionsOf(value, 2);
    if (!parts || !((*parts)[0] > 0.0) || !((*parts)[1] > (*parts)[0]))
        return positionRefusal("velocity-bounds", "MIN:MAX in m/s, 0 < MIN < MAX", value);
    request.settings.minVelocity = (*parts)[0];
    request.settings.maxVelocity = (*parts)[1];
    // The upper bound also replaces the velocity that no arrival may beat, so the picks and the
    // inversion go by one limit.
    request.line.fastest = (*parts)[1];
    return {};
}

TomoSettings defaultTomoSettings() {
    TomoSettings settings;
    // hardware_concurrency may return 0 for an unknown count; the clamp makes that 1, and 16
    // becomes 8.
    settings.threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    return settings;
}

}  // namespace quentaro
