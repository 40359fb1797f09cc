/*
 * Builds the slot table once, on first use, and finds entries in it by linear search.
 */
#include <algorithm>

#include "tests/support/sample.h"

namespace orx::test {

const std::vector<SlotInfo>& allSlots() {
  static const std::vector<SlotInfo> slots = {
#include "catalogue/slot_names.inc"
  };
  return slots;
}

// The id must be in the table, because the search result is dereferenced unchecked.
const SlotInfo& slotInfo(SlotId id) { return *std::ranges::find(allSlots(), id, &SlotInfo::id); }

}  // namespace orx::test
