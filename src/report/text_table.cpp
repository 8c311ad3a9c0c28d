// Column widths from the widest cell, then every line with two blanks between columns; the
// last column is left as it stands, so that a long remark there does not push the others.
#include "report/text_table.h"

#include <algorithm>

#include "report/report_numbers.h"

namespace quentaro {

std::string TextTable::text() const {
    std::vector<std::size_t> widths;
    for (const std::string& cell : header_) widths.push_back(cell.size());
    for (const auto& row : rows_)
        for (std::size_t column = 0; column < row.size() && column < widths.size(); ++column)
            widths[column] = std::max(widths[column], row[column].size());
    auto line = [&widths](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t column = 0; column < cells.size() && column < widths.size(); ++column) {
            const bool last = column + 1 == widths.size();
            text += (column > 0 ? "  " : "") +
                    (last ? cells[column] : padded(cells[column], widths[column]));
        }
        text.erase(text.find_last_not_of(' ') + 1);
        return text + "\n";
    };
    std::string text = line(header_);
    for (const auto& row : rows_) text += line(row);
    return text;
}

}  // namespace quentaro
