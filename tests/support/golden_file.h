// Golden files: what a test made, as lines of text, compared with tests/golden/NAME.txt, each
// differing line reported under its label. QUENTARO_UPDATE_GOLDEN=1 in the environment writes
// the files anew instead. The screen goldens and the display's pixel goldens both come here.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace quentaro::testing {

// The label of line `index` (from 0) of a golden file in a failure message.
using GoldenLineLabel = std::function<std::string(std::size_t index)>;

void expectMatchesGolden(const std::string& name, const std::string& actual,
                         const GoldenLineLabel& labelOf);

}  // namespace quentaro::testing
