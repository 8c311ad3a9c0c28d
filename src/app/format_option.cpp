// One wording for a form of report that has no name here.
#include "app/format_option.h"

namespace quentaro {

std::string takeReportFormat(ReportFormat& format, const std::string& value) {
    const auto named = reportFormatNamed(value);
    if (!named) return "--format takes text, csv or json, not '" + value + "'";
    format = *named;
    return {};
}

}  // namespace quentaro
