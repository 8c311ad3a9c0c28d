// Writing all of a buffer to a descriptor, retried across interruptions and short writes: the
// one loop behind the program's standard output, its terminal and every file it writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quentaro {

// 0 when all of `bytes` was written, else the errno of the failure (EIO for a write that
// wrote nothing without one).
int writeAll(int descriptor, std::string_view bytes);

// The same, the failure as the system's reason ("No space left on device").
std::optional<std::string> writeWhole(int descriptor, std::string_view bytes);

}  // namespace quentaro
