// The forms a command's report can take: aligned text for people, CSV and JSON for scripts.
#pragma once

#include <optional>
#include <string_view>

namespace quentaro {

enum class ReportFormat { text, csv, json };

constexpr std::optional<ReportFormat> reportFormatNamed(std::string_view name) {
    if (name == "text") return ReportFormat::text;
    if (name == "csv") return ReportFormat::csv;
    if (name == "json") return ReportFormat::json;
    return std::nullopt;
}

}  // namespace quentaro
