// Arbitrary text through the reading of typed numbers and the item rules of line entry: no
// crash, no undefined behaviour, always a finite number. Seven digits cannot name every float
// near the top of a decade, so the free form of a number read back may differ from it by one
// unit of its seventh digit; once read back, though, its free form is a fixed point.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const float value = quentaro::readTypedNumber(text);
    if (!std::isfinite(value)) std::abort();
    const float readBack = quentaro::readTypedNumber(quentaro::freeFormText(value));
    if (std::fabs(readBack - value) > std::fabs(value) * 1.1e-6f + 2e-45f) std::abort();
    const std::string shown = quentaro::freeFormText(readBack);
    if (quentaro::freeFormText(quentaro::readTypedNumber(shown)) != shown) std::abort();
    for (const char* field : {"###.#", "##.#"})
        if (quentaro::numericFieldText(field, value).size() < std::string_view(field).size())
            std::abort();
    (void)quentaro::roundToInt16(value);
    const quentaro::LineItem item = quentaro::lineItemOf(text);
    if (item.text.size() > text.size()) std::abort();
    return 0;
}
