/*
 * Keeps the library's own record and the registered one, and walks the slot records to write a
 * record's tables. fillColumn stores bodies and chooseColumn then publishes the column that calls
 * use, both skipping slots beyond the record's counts. Neither checks its pointers or the column,
 * which is left to the caller.
 */
#include "dispatch/manager.h"

#include <atomic>

namespace orx {
namespace {

constinit ORX_FUNC_MANAGER library{orxImplTable,       kSlotCount,           orxFuncTable, orxInternalImplTable,
                                   kInternalSlotCount, orxInternalFuncTable, kColumnCount};
constinit std::atomic<ORX_FUNC_MANAGER*> registered = nullptr;

// Main and internal slots are numbered separately, so each is held against its own count.
bool hasSlot(const ORX_FUNC_MANAGER& manager, SlotId id) {
  return id.number < (id.table == Table::kMain ? manager.slotCount : manager.internalSlotCount);
}

}  // namespace

ORX_FUNC_MANAGER& libraryManager() { return library; }

ORX_FUNC_MANAGER* registeredManager() { return registered; }

void fillColumn(const ORX_FUNC_MANAGER& manager, ORX_IMPL column, ORX_IMPL kind) {
  for (const auto& [id, sets, bodies] : slotRecords()) {
    if (!bodies[kind] || !hasSlot(manager, id)) continue;
    auto& row =
        id.table == Table::kMain ? manager.funcTable[id.number].columns : manager.internalFuncTable[id.number].columns;
    row[column] = bodies[kind];
  }
}

void chooseColumn(const ORX_FUNC_MANAGER& manager, ORX_IMPL column, Set set) {
  const bool needsStubs = isDspColumn(column);
  for (const auto& [id, sets, bodies] : slotRecords()) {
    // A domain column has entries only for slots with stubs, so choosing it for another slot could
    // lead to an unfilled entry.
    if (!(sets & set) || (needsStubs && !(sets & kDspSet)) || !hasSlot(manager, id)) continue;
    (id.table == Table::kMain ? manager.implTable : manager.internalImplTable)[id.number].publish(column);
  }
}

}  // namespace orx

int32_t orxInitializeMasterFuncManager(ORX_FUNC_MANAGER* manager) {
  if (!manager || !manager->funcTable || !manager->implTable || !manager->internalFuncTable ||
      !manager->internalImplTable) {
    return 1;
  }
  orx::registered = manager;
  return 0;
}
