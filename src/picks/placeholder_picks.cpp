// Placeholder until pick entry and review land.
#include "picks/pick_entry.h"
#include "picks/pick_review.h"

namespace quentaro {

void clearPickTable(PickTable& picks) {
    picks.pickDistance.fill(0.0f);
    picks.pickForwardTime.fill(0.0f);
    picks.pickReverseTime.fill(0.0f);
}
void enterPicks(Console&, PickTable& picks) { clearPickTable(picks); }
SaveChoice reviewPicks(Console&, PickTable&) { return SaveChoice::dontSave; }

}  // namespace quentaro
