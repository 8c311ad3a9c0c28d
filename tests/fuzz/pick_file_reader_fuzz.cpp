// Arbitrary bytes as a pick time file: the reader never crashes, reads at most 24 rows, and
// what it read survives saving and reading again. Seven digits cannot name every float, so the
// first save may move a value by one unit of its seventh digit; from then on the rows come back
// exactly.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/pick_time_format.h"
#include "state/program_error.h"
#include "support/memory_file_system.h"

namespace {

using quentaro::PickTable;

bool readFile(const std::string& bytes, PickTable& picks) {
    quentaro::testing::MemoryFileSystem files;
    files.putFile("A:FUZZ.PTF", bytes);
    files.openForReading("A:FUZZ.PTF");
    try {
        quentaro::readPickRows(files, picks);
    } catch (const quentaro::ProgramError& error) {
        if (error.code != quentaro::ErrorCode::inputPastEnd) std::abort();
        return false;
    }
    files.close();
    return true;
}

std::string savedFile(const PickTable& picks) {
    std::string bytes;
    for (std::int16_t row = 1; row <= picks.pickCount; ++row)
        bytes += quentaro::pickLineText(picks, row);
    return bytes + quentaro::endOfFileByte;
}

bool sameRows(const PickTable& a, const PickTable& b, bool exactly) {
    if (a.pickCount != b.pickCount) return false;
    const auto close = [exactly](float x, float y) {
        if (exactly) return x == y;
        return std::fabs(x - y) <= std::fabs(x) * 1.1e-6f + 2e-45f;
    };
    for (std::size_t row = 1; row <= static_cast<std::size_t>(a.pickCount); ++row)
        if (!close(a.rows[row].distance, b.rows[row].distance) ||
            !close(a.rows[row].forwardTime, b.rows[row].forwardTime) ||
            !close(a.rows[row].reverseTime, b.rows[row].reverseTime))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PickTable first;
    if (!readFile(std::string(reinterpret_cast<const char*>(data), size), first)) return 0;
    if (first.pickCount < 0 || first.pickCount > 24) std::abort();
    for (const quentaro::PickRow& row : first.rows)
        if (!std::isfinite(row.distance)) std::abort();
    PickTable second, third;
    if (!readFile(savedFile(first), second) || !sameRows(first, second, false)) std::abort();
    if (!readFile(savedFile(second), third) || !sameRows(second, third, true)) std::abort();
    return 0;
}
