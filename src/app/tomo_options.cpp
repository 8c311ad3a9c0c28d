// The tomography's option table and the taking of its values: positive numbers, pairs of them
// parted by a colon, and counts.
#include "app/tomo_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <thread>

#include "app/command_line.h"
#include "app/figure_output.h"
#include "app/format_option.h"
#include "app/shot_options.h"

namespace quentaro {
namespace {

using Row = OptionRow<TomoRequest>;

std::string refusal(std::string_view name, std::string_view form, const std::string& value) {
    return positionRefusal(name, form, value);
}

std::string takePositive(double& into, std::string_view name, const std::string& value) {
    const auto number = positionOf(value);
    if (!number || !(*number > 0.0)) return refusal(name, "a positive number", value);
    into = *number;
    return {};
}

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
    if (error != std::errc() || end != value.data() + value.size() || count < least || count > 1000)
        return refusal(name, "a whole number from " + std::to_string(least) + " to 1000", value);
    into = count;
    return {};
}

std::string takeErrorRule(TomoRequest& r, const std::string& value) {
    const auto parts = positionsOf(value, 2);
    if (!parts || (*parts)[0] < 0.0 || (*parts)[1] < 0.0 || (*parts)[0] + (*parts)[1] <= 0.0)
        return refusal("error", "ABS_MS:REL, milliseconds and a fraction of the time, not both 0",
                       value);
    r.line.errors = {(*parts)[0], (*parts)[1]};
    return {};
}

std::string takeBounds(TomoRequest& r, const std::string& value) {
    const auto parts = positionsOf(value, 2);
    if (!parts || !((*parts)[0] > 0.0) || !((*parts)[1] > (*parts)[0]))
        return refusal("velocity-bounds", "MIN:MAX in m/s, 0 < MIN < MAX", value);
    r.settings.minVelocity = (*parts)[0];
    r.settings.maxVelocity = (*parts)[1];
    r.line.fastest = (*parts)[1];
    return {};
}

std::string takePath(std::optional<std::string>& into, const std::string& value) {
    into = value;
    return {};
}

const auto tomoOptions = std::array{
    Row{{"output", 'o', "FILE", "write the grid to FILE as CSV (x, z, depth, velocity,\ncoverage)"},
        [](TomoRequest& r, const std::string& v) { return takePath(r.outputPath, v); }},
    formatRow<TomoRequest>(),
    plotRow<TomoRequest>("draw the tomogram to FILE (.svg, .png or .pdf)"),
    Row{{"plot-times", '\0', "FILE", "draw the observed and computed times and their\nresiduals"},
        [](TomoRequest& r, const std::string& v) { return takePlotPath(r.timesPlotPath, v); }},
    Row{{"plot-rays", '\0', "", "draw the rays over the tomogram"},
        [](TomoRequest& r, const std::string&) {
            r.plotRays = true;
            return std::string();
        }},
    Row{{"cell", '\0', "H", "cells of H metres (default a quarter of the geophone\nspacing)"},
        [](TomoRequest& r, const std::string& v) { return takePositive(r.line.cell, "cell", v); }},
    Row{{"depth", '\0', "D",
         "the grid's depth below the lowest sensor (default a\nthird of the line)"},
        [](TomoRequest& r, const std::string& v) {
            return takePositive(r.line.depth, "depth", v);
        }},
    Row{{"lambda", '\0', "L", "the smoothing's strength (default 10)"},
        [](TomoRequest& r, const std::string& v) {
            return takePositive(r.settings.lambda, "lambda", v);
        }},
    Row{{"z-weight", '\0', "W",
         "a vertical change's weight against a horizontal one\n(default 0.15)"},
        [](TomoRequest& r, const std::string& v) {
            return takePositive(r.settings.zWeight, "z-weight", v);
        }},
    Row{{"error", '\0', "ABS_MS:REL",
         "the error of a pick without its own (the .sgt err\ncolumn): ABS_MS + REL * time (default "
         "0.5:0.01)"},
        takeErrorRule},
    Row{{"velocity-bounds", '\0', "MIN:MAX",
         "keep the velocities within MIN and MAX m/s\n(default 50:9000)"},
        takeBounds},
    Row{{"iterations", '\0', "N", "at most N Gauss-Newton steps (default 20)"},
        [](TomoRequest& r, const std::string& v) {
            return takeCount(r.settings.maxIterations, "iterations", v, 1);
        }},
    Row{{"threads", '\0', "N", "model the shots on N threads (default the machine's,\nat most 8)"},
        [](TomoRequest& r, const std::string& v) {
            return takeCount(r.settings.threads, "threads", v, 1);
        }},
    Row{{"start", '\0', "MODEL",
         "start from the layers of the model file MODEL (default\na velocity gradient fitted to "
         "the picks)"},
        [](TomoRequest& r, const std::string& v) { return takePath(r.startPath, v); }},
    Row{{"compare", '\0', "MODEL",
         "draw the interfaces of the model file MODEL over the\ntomogram"},
        [](TomoRequest& r, const std::string& v) { return takePath(r.comparePath, v); }},
    Row{{"compare-depths", '\0', "",
         "draw the delay-time depths of the refractors over the\ntomogram (with the layers of "
         "--compare, or of the fit)"},
        [](TomoRequest& r, const std::string&) {
            r.compareDepths = true;
            return std::string();
        }},
    Row{{"times-of", '\0', "GRID",
         "give the times of the grid table GRID at every pick,\nwithout inverting"},
        [](TomoRequest& r, const std::string& v) { return takePath(r.timesOfPath, v); }},
    helpRow<TomoRequest>(),
};

}  // namespace

int defaultThreads() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

std::string readTomoRequest(const std::vector<std::string>& arguments, TomoRequest& request) {
    request.settings.threads = defaultThreads();
    const ReadArguments read = readOptionTable(tomoOptions, arguments, request);
    if (!read.error.empty()) return read.error;
    if (request.help) return {};
    if (read.operands.size() != 1) return "tomo needs one .sgt file (try quentaro tomo --help)";
    request.picksPath = read.operands.front();
    return {};
}

std::string tomoOptionHelp() {
    return optionHelp(tomoOptions);
}

}  // namespace quentaro
