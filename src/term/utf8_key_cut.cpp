// The lengths that lead bytes announce, as a table, and the state of one unfinished character.
#include "term/utf8_key_cut.h"

#include <array>
#include <cstdint>

namespace quentaro {
namespace {

struct LeadRow {
    std::uint32_t first;
    std::uint32_t last;
    int continuations;
};

// Overlong leads (C0, C1) and those of surrogates or of code points beyond U+10FFFF still
// announce their length: what they start is one invalid key, not several.
constexpr std::array<LeadRow, 3> leadTable{{
    {0xC0, 0xDF, 1},
    {0xE0, 0xEF, 2},
    {0xF0, 0xF7, 3},
}};

int continuationsAnnounced(TerminalInput input) {
    if (input.functionKey) return 0;
    for (const LeadRow& row : leadTable)
        if (input.code >= row.first && input.code <= row.last) return row.continuations;
    return 0;
}

bool isContinuation(TerminalInput input) {
    return !input.functionKey && input.code >= 0x80 && input.code <= 0xBF;
}

}  // namespace

void Utf8KeyCut::take(TerminalInput input) {
    if (waiting()) {
        if (isContinuation(input)) {
            if (--awaited_ == 0) cut_.push_back(lead_);
            return;
        }
        finish();
    }
    start(input);
}

void Utf8KeyCut::start(TerminalInput input) {
    awaited_ = continuationsAnnounced(input);
    if (waiting())
        lead_ = input;
    else
        cut_.push_back(input);
}

void Utf8KeyCut::finish() {
    if (!waiting()) return;
    awaited_ = 0;
    cut_.push_back(lead_);
}

std::optional<TerminalInput> Utf8KeyCut::next() {
    if (cut_.empty()) return std::nullopt;
    const TerminalInput input = cut_.front();
    cut_.pop_front();
    return input;
}

}  // namespace quentaro
