// Aligned text tables: a header and rows of cells, each column right-aligned to the wider of
// its header and its cells, except the last, which holds remarks.
#pragma once

#include <string>
#include <vector>

namespace quentaro {

class TextTable {
  public:
    explicit TextTable(std::vector<std::string> header) : header_(std::move(header)) {}
    void add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
    std::string text() const;

  private:
    std::vector<std::string> header_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace quentaro
