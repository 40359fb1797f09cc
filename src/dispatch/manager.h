// The record through which the builders reach a set of tables.
#pragma once

#include <cstdint>

#include "dispatch/records.h"

// The counts keep a builder inside the smaller tables of an older client. The layout is fixed.
struct ORX_FUNC_MANAGER {
  orx::Relaxed<ORX_IMPL>* implTable;
  uint32_t slotCount;
  ORX_FUNC_TABLE* funcTable;
  orx::Relaxed<ORX_IMPL>* internalImplTable;
  uint32_t internalSlotCount;
  ORX_INTERNAL_FUNC_TABLE* internalFuncTable;
  uint32_t columnCount;
};

// Registers the record that orxTableHWInit and the remote-library mode work on. 1 when it or a table is null, else 0.
ORX_EXPORT int32_t orxInitializeMasterFuncManager(ORX_FUNC_MANAGER* manager);

namespace orx {

// The record of the library's own tables.
ORX_FUNC_MANAGER& libraryManager();

// Null until the first mode call.
ORX_FUNC_MANAGER* registeredManager();

// A row has seven entries, whatever the record claims.
inline bool hasColumn(const ORX_FUNC_MANAGER& manager, ORX_IMPL column) {
  return column < manager.columnCount && column < kColumnCount;
}

// Stores in `column` every slot's body of the given kind. Slots that have none keep their entry.
void fillColumn(const ORX_FUNC_MANAGER& manager, ORX_IMPL column, ORX_IMPL kind);

// Chooses `column` for the slots of `set`; a DSP's column only for those that have stubs. Fill it first: a call on
// another thread that sees the choice then sees the entry too.
void chooseColumn(const ORX_FUNC_MANAGER& manager, ORX_IMPL column, Set set);

}  // namespace orx
