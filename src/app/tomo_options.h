// What `quentaro tomo` is asked on its command line (the outputs, the grid, the inversion's
// settings, the start and comparison models and the times of a grid), and the taking of the
// values of its options.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tomo_line.h"
#include "report/report_format.h"
#include "tomo/tomo_inversion.h"

namespace quentaro {

// The inversion's settings unless told: the defaults, on the machine's threads (at most 8).
TomoSettings defaultTomoSettings();

struct TomoRequest {
    std::string picksPath;
    std::optional<std::string> outputPath;  // the grid table
    ReportFormat format = ReportFormat::text;
    std::optional<std::string> plotPath;
    std::optional<std::string> timesPlotPath;
    bool plotRays = false;
    TomoLineRequest line;
    TomoSettings settings = defaultTomoSettings();
    std::optional<std::string> startPath;
    std::optional<std::string> comparePath;
    bool compareDepths = false;
    std::optional<std::string> timesOfPath;
    bool help = false;
};

// Each takes its option's value into the request, or says in words why it cannot.
std::string takePositive(double& into, std::string_view name, const std::string& value);
std::string takePositive(std::optional<double>& into, std::string_view name,
                         const std::string& value);
std::string takeCount(int& into, std::string_view name, const std::string& value, int least);
std::string takeErrorRule(TomoRequest& request, const std::string& value);
std::string takeVelocityBounds(TomoRequest& request, const std::string& value);

}  // namespace quentaro
