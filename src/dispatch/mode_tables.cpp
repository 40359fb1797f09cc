#include "dispatch/mode_tables.h"

#include "dispatch/bring_up.h"
#include "dispatch/builders.h"
#include "dispatch/remote_pointers.h"

using namespace orx;

namespace {

bool hasImplTables(const ORX_FUNC_MANAGER* manager) {
  return manager && manager->implTable && manager->internalImplTable;
}

// Sends the slots of `set` to the selected domain. False when the record is too narrow for that.
bool chooseDsp(const ORX_FUNC_MANAGER& manager, Set set) {
  if (!hasColumn(manager, ORX_IMPL_CDSP)) return false;  // A narrower record has no domain columns at all.
  const auto domain = selectedDomain();
  if (!domain) return true;
  if (!hasColumn(manager, domain->column)) return false;
  // The session may have opened only at this function's own attempt, after the mode call filled the columns.
  if (manager.implTable == orxImplTable) fillDomainColumn(&libraryManager(), *domain);
  chooseColumn(manager, domain->column, set);
  return true;
}

int32_t dspModeTable(const ORX_FUNC_MANAGER* manager, orxOperationMode mode, Set set) {
  if (!hasImplTables(manager)) return 1;
  const SetUpLock lock;
  return (orxAvailableHardware(mode) & ORVIX_HW_DSP) && chooseDsp(*manager, set) ? 0 : 1;
}

}  // namespace

int32_t uHWLowPowerModeTable(ORX_FUNC_MANAGER* manager) {
  return dspModeTable(manager, ORVIX_OP_LOW_POWER, kLowPowerSet);
}

int32_t uQCpuOffloadModeTable(ORX_FUNC_MANAGER* manager) {
  return dspModeTable(manager, ORVIX_OP_CPU_OFFLOAD, kOffloadSet);
}

int32_t uHWPerformanceModeTable(ORX_FUNC_MANAGER* manager) {
  if (!hasImplTables(manager)) return 1;
  const SetUpLock lock;
  const orxHardwareFlags flags = orxAvailableHardware(ORVIX_OP_PERFORMANCE);
  const bool gpuUp = flags & ORVIX_HW_GPU;
  if (flags & ORVIX_HW_DSP) {
    chooseDsp(*manager, gpuUp ? kPerformanceSet : static_cast<Set>(kPerformanceSet | kPerformanceWithoutGpuSet));
  }
  if (gpuUp && hasColumn(*manager, ORX_IMPL_GPU)) chooseColumn(*manager, ORX_IMPL_GPU, kPerformanceGpuSet);
  return 0;
}

void uHWLowPowerMode() {
  if (orxAvailableHardware(ORVIX_OP_LOW_POWER) & ORVIX_HW_DSP) pointAtRouters(kLowPowerSet);
}

void uQCpuOffloadMode() {
  if (orxAvailableHardware(ORVIX_OP_CPU_OFFLOAD) & ORVIX_HW_DSP) pointAtRouters(kOffloadSet);
}

void uHWPerformanceMode() {
  const orxHardwareFlags flags = orxAvailableHardware(ORVIX_OP_PERFORMANCE);
  if (flags & ORVIX_HW_DSP) pointAtRouters(kPerformanceSet);
  if (flags & ORVIX_HW_GPU) pointAtGpuWrappers(kPerformanceGpuSet);
}
