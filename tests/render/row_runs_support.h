// The rows a set of runs stands for, each written out as often as its run says, for the tests
// of what makes the runs and what compresses them.
#pragma once

#include <cstdint>
#include <vector>

#include "render/row_deflate.h"

namespace quentaro::testing {

inline std::vector<std::uint8_t> expandedRows(const RowRuns& runs) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t run = 0; run < runs.lengths.size(); ++run) {
        const auto row = runs.rows.begin() + static_cast<std::ptrdiff_t>(run * runs.stride);
        for (std::uint32_t time = 0; time < runs.lengths[run]; ++time)
            bytes.insert(bytes.end(), row, row + static_cast<std::ptrdiff_t>(runs.stride));
    }
    return bytes;
}

}  // namespace quentaro::testing
