/*
 * Builds the accelerators' columns in two separate steps: a table builder stores bodies in a
 * column, and an index builder makes slots use a column. The exported functions differ only in the
 * column, kind or set they pass to the two shared helpers, which check the record and leave the
 * loops to fillColumn and chooseColumn. The selector defaultDSP decides which domain's column is
 * filled at set-up.
 */
#include "dispatch/builders.h"

#include <iterator>

#include "support/log.h"

namespace orx {
namespace {

enum BuilderResult : int32_t { kDone, kNoRecord, kNoTable, kNoInternalTable, kNoSuchColumn };

// The tests go from the record inwards, so no pointer is followed before its own check and a
// refusal has written nothing. `column` is where to write and `kind` is what to write; uQTable,
// for example, can put the routers in another column.
BuilderResult buildTable(const ORX_FUNC_MANAGER* manager, ORX_IMPL column, ORX_IMPL kind) {
  if (!manager) return kNoRecord;
  if (!manager->funcTable) return kNoTable;
  if (!manager->internalFuncTable && kind != ORX_IMPL_GPU) return kNoInternalTable;
  if (!hasColumn(*manager, column)) return kNoSuchColumn;
  fillColumn(*manager, column, kind);
  return kDone;
}

// Moves only the slots' choice and stores no body, so the column has to be filled beforehand.
BuilderResult buildIndex(const ORX_FUNC_MANAGER* manager, ORX_IMPL column, Set set) {
  if (!manager) return kNoRecord;
  if (!manager->implTable) return kNoTable;
  if (!manager->internalImplTable && set != kGpuSet) return kNoInternalTable;
  if (!hasColumn(*manager, column)) return kNoSuchColumn;
  chooseColumn(*manager, column, set);
  return kDone;
}

}  // namespace

std::optional<DspDomain> selectedDomain() {
  static constexpr DspDomain kDomains[] = {{"ADSP", ORX_IMPL_ADSP}, {"CDSP", ORX_IMPL_CDSP}, {"MDSP", ORX_IMPL_MDSP}};
  const int32_t selector = defaultDSP;
  // Selector 1 gives the CDSP; -1 and 3 lie outside the array and give no domain.
  if (selector < 0 || selector >= std::ssize(kDomains)) return std::nullopt;
  return kDomains[selector];
}

int32_t fillDomainColumn(ORX_FUNC_MANAGER* manager, DspDomain domain) {
  return buildTable(manager, domain.column, domain.column);
}

}  // namespace orx

using namespace orx;

int32_t uQTable(ORX_FUNC_MANAGER* manager, ORX_IMPL column) { return buildTable(manager, column, ORX_IMPL_DSP); }
int32_t uQaTable(ORX_FUNC_MANAGER* manager, ORX_IMPL column) { return buildTable(manager, column, ORX_IMPL_ADSP); }
int32_t uQcTable(ORX_FUNC_MANAGER* manager, ORX_IMPL column) { return buildTable(manager, column, ORX_IMPL_CDSP); }
int32_t uQmTable(ORX_FUNC_MANAGER* manager, ORX_IMPL column) { return buildTable(manager, column, ORX_IMPL_MDSP); }
int32_t uGTable(ORX_FUNC_MANAGER* manager, ORX_IMPL column) { return buildTable(manager, column, ORX_IMPL_GPU); }

int32_t uQIndex(ORX_FUNC_MANAGER* manager) { return buildIndex(manager, ORX_IMPL_DSP, kDspSet); }
int32_t uQacmIndex(ORX_FUNC_MANAGER* manager, ORX_IMPL column) { return buildIndex(manager, column, kDspSet); }
int32_t uGIndex(ORX_FUNC_MANAGER* manager) { return buildIndex(manager, ORX_IMPL_GPU, kGpuSet); }

int32_t orxTableHWInit(ORX_FUNC_TABLE* table, ORX_INTERNAL_FUNC_TABLE* internalTable, bool dspUp, bool gpuUp) {
  if (!table || !internalTable) return 1;
  int32_t result = 0;
  if (dspUp) {
    if (const auto domain = selectedDomain()) {
      ORX_LOG_DEBUG("%s is available", domain->name);
      result += fillDomainColumn(registeredManager(), *domain);
    } else {
      ORX_LOG_ERROR("defaultDSP flag is not set. Hence unable to set memory pointers for ORVIX function");
    }
  }
  if (gpuUp) {
    ORX_LOG_DEBUG("GPU is available");
    result += uGTable(registeredManager(), ORX_IMPL_GPU);
  }
  // Non-zero says only that something refused: with no record registered and both accelerators up,
  // the sum is 1 + 1 = 2, the same as one kNoTable.
  return result;
}
