// The --format option of the commands that write every form of report (text, CSV and JSON),
// as a row any of them adds to its own option table.
#pragma once

#include <string>

#include "app/command_line.h"
#include "report/report_format.h"

namespace quentaro {

// Takes "text", "csv" or "json" into `format`; anything else leaves it and is said in words.
std::string takeReportFormat(ReportFormat& format, const std::string& value);

// The row, for a command whose settings hold the form as `format`.
template <class Settings>
constexpr OptionRow<Settings> formatRow() {
    return {{"format", '\0', "FORM", "text (the default), csv or json"},
            [](Settings& settings, const std::string& value) {
                return takeReportFormat(settings.format, value);
            }};
}

}  // namespace quentaro
