/*
 * Switches operation modes by changing which column the slots call. A mode call takes the set-up
 * lock, brings up the accelerators, fills the tables, puts the slots back on the reference column
 * and then raises them to NEON, GPU or DSP columns as the flags allow. Filling comes before
 * choosing because other threads may be calling through the tables. The remote-library call works
 * on the registered record and skips the return to reference, so it builds on earlier choices.
 */
#include "dispatch/modes.h"

#include "catalogue/runtime.h"
#include "dispatch/bring_up.h"
#include "dispatch/builders.h"
#include "dispatch/extended_mode.h"
#include "dispatch/mode_tables.h"
#include "dispatch/remote_pointers.h"
#include "support/log.h"
#include "xdsp_rpc/session.h"

using namespace orx;

namespace {

constexpr int32_t kNoUsableCpu = 999;
constexpr int32_t kUnknownMode = -1;

bool tablesBuilt = false;  // Under the set-up lock.

bool hasUsableCpu(orxHardwareFlags flags) { return flags & (ORVIX_HW_NEON | ORVIX_HW_VFP); }

// The best CPU body of each slot.
void fillCpuColumn(ORX_IMPL column, orxHardwareFlags flags) {
  // NEON bodies overwrite the reference ones where they exist, so the order matters: a slot
  // without a NEON body keeps its reference body.
  fillColumn(libraryManager(), column, ORX_IMPL_REFERENCE);
  if (flags & ORVIX_HW_NEON) fillColumn(libraryManager(), column, ORX_IMPL_NEON);
}

void fillTables(orxHardwareFlags flags) {
  if (!tablesBuilt) {
    fillColumn(libraryManager(), ORX_IMPL_REFERENCE, ORX_IMPL_REFERENCE);
    // The DSP and GPU columns start with CPU bodies, so a slot for which the accelerator has no
    // body still has something to call.
    for (ORX_IMPL column : {ORX_IMPL_NEON, ORX_IMPL_DSP, ORX_IMPL_GPU}) fillCpuColumn(column, flags);
    if (orxInitializeMasterFuncManager(&libraryManager()) != 0) {
      ORX_LOG_ERROR("orxInitializeMasterFuncManager is failed");  // The builders then refuse; the rest goes on.
    }
    tablesBuilt = true;
  } else {
    fillCpuColumn(ORX_IMPL_DSP, flags);  // A client may have put the routers there.
  }
  orxTableHWInit(orxFuncTable, orxInternalFuncTable, flags & ORVIX_HW_DSP, flags & ORVIX_HW_GPU);
}

// Drops the previous mode's choices, so the steps that follow only have to raise slots and never
// lower them.
void chooseReference() {
  uCHelper();
  for (const SlotRecord& record : slotRecords()) {
    // Once buffers are registered with a DSP, registration stays there in every mode.
    if (record.id != slot::RegisterBuf::kId) record.id.chosenColumn() = ORX_IMPL_REFERENCE;
  }
}

void chooseNeon(orxHardwareFlags flags) {
  if (!(flags & ORVIX_HW_NEON)) return;
  uVHelper();
  chooseColumn(libraryManager(), ORX_IMPL_NEON, kNeonSet);
}

void chooseGpu(ORX_FUNC_MANAGER* manager, orxHardwareFlags flags) {
  if (!(flags & ORVIX_HW_GPU)) return;
  uG();
  uGIndex(manager);
}

// The remote pointers and accelerator columns of the ordinary modes.
void chooseAccelerators(ORX_FUNC_MANAGER* manager, int32_t mode, orxHardwareFlags flags) {
  // The table functions' results are dropped: one that refuses leaves the slots on the columns
  // they already had.
  switch (mode) {
    case ORVIX_OP_LOW_POWER:
      uHWLowPowerMode();
      uHWLowPowerModeTable(manager);
      break;
    case ORVIX_OP_PERFORMANCE:
      uHWPerformanceMode();
      uHWPerformanceModeTable(manager);
      break;
    case ORVIX_OP_CPU_OFFLOAD:
      chooseGpu(manager, flags);  // First, so that the DSP gets what both offer.
      if (flags & ORVIX_HW_DSP) {
        uQCpuOffloadMode();
        uQCpuOffloadModeTable(manager);
      }
      break;
    default: break;
  }
}

void chooseDspOnly(orxHardwareFlags flags) {
  // Waives the DSP's conditions before the test of the DSP; the next mode call sets the flag back
  // to 1.
  orxSetHWFlag(0);
  if (!(flags & ORVIX_HW_DSP)) return;
  if (const auto domain = selectedDomain()) {
    uQacmIndex(&libraryManager(), domain->column);
  } else {
    ORX_LOG_ERROR("defaultDSP flag is not set. Hence failed to set index for Q Tables");
  }
}

// The reference-only mode returns before the NEON step, so the choice made by chooseReference
// stands. An unlisted code such as extendedMode(16) gives -1, but by then the NEON column is
// already chosen if the CPU has it.
int32_t chooseExtended(int32_t mode, orxHardwareFlags flags) {
  if (mode == kReferenceOnlyMode) return 0;
  chooseNeon(flags);
  if (mode == kGpuOnlyMode) {
    chooseGpu(&libraryManager(), flags);
  } else if (isDspOnly(mode)) {
    chooseDspOnly(flags);
  } else if (!isNeonOnly(mode)) {
    return kUnknownMode;
  }
  return 0;
}

// The remote-library mode's use of a DSP that is up. Unlike the other mode calls it waives the DSP's conditions
// only when the DSP is really chosen.
void useDspForRemoteLibrary(ORX_FUNC_MANAGER* manager, bool dspOnly) {
  const auto domain = selectedDomain();
  if (!domain) {
    ORX_LOG_ERROR("defaultDSP flag is not set. Hence unable to set memory pointers for Orvix functions");
    if (dspOnly) ORX_LOG_ERROR("defaultDSP flag is not set. Hence unable to set index for Orvix functions");
    return;
  }
  fillDomainColumn(manager, *domain);
  if (dspOnly) {
    orxSetHWFlag(0);
    uQacmIndex(manager, domain->column);
  }
}

}  // namespace

void orxSetHWFlag(uint32_t flag) {
  HW_constraint_checks_enable = flag;
  orxUpdateD4ConstraintCheckFlag(flag);
}

int32_t orxSetOperationMode_internal(int32_t mode) {
  const SetUpLock lock;
  orxSetHWFlag(1);
  nOrxAvailableProc = static_cast<int32_t>(orxAvailableProcessors());
  const orxHardwareFlags flags = orxAvailableHardware(mode);  // Also reads the tracing property.
  // Returning here leaves the tables and choices as they were, although the accelerators may have
  // been brought up by now.
  if (!hasUsableCpu(flags)) return kNoUsableCpu;

  fillTables(flags);
  chooseReference();
  if (isExtended(mode)) return chooseExtended(mode, flags);
  // On other targets, or for a higher mode value, the slots stay on the reference column and the
  // call still returns 0.
  if ((flags & ORVIX_HW_SUPPORTED_TARGET) && mode <= ORVIX_OP_CPU_PERFORMANCE) {
    chooseNeon(flags);
    chooseAccelerators(&libraryManager(), mode, flags);
  }
  return 0;
}

int32_t orxSetOperationMode(orxOperationMode mode) {
  if (orx_check_only_cpu()) {
    ORX_LOG_ERROR("DSP and GPU not present. Setting ORVIX mode to ORVIX_OP_CPU_PERFORMANCE.\n");
    mode = ORVIX_OP_CPU_PERFORMANCE;
  }
  const SetUpLock lock;
  // Stored before the switch, so it holds the mode last asked for even if the switch fails; on a
  // CPU-only device that is the replacement above.
  mode_globalVar = mode;
  return orxSetOperationMode_internal(mode);
}

int32_t orxSetOperationModeExt(orxOperationModeExt mode) {
  // Folds every failure into 1, so 999 is not passed on.
  if (mode == ORVIX_OP_EXT_XDSP) return orxSetOperationMode(kDspOnlyMode) != 0;
  if (mode == ORVIX_OP_EXT_GPU) return orxSetOperationMode(kGpuOnlyMode) != 0;
  ORX_LOG_DEBUG("Failed in %s. Please select appropriate option for mode to %s based on the target of interest",
                __func__, __func__);
  ORX_LOG_DEBUG("For mobile targets, %s supports only ORVIX_OP_EXT_XDSP and ORVIX_OP_EXT_GPU options", __func__);
  ORX_LOG_DEBUG(
      "For non mobile targets(IOT or BXR), %s supports ORVIX_OP_EXT_XDSP, ORVIX_OP_EXT_GPU, ORVIX_OP_EXT_ADSP, "
      "ORVIX_OP_EXT_CDSP and ORVIX_OP_EXT_MDSP  options",
      __func__);
  return 1;
}

// Neither fills the CPU columns nor records the mode in mode_globalVar.
int32_t orxSetOperationModeRemoteLib(orxOperationMode mode) {
  const SetUpLock lock;
  orxSetHWFlag(1);
  const orxHardwareFlags flags = orxAvailableHardware(mode);
  if (!hasUsableCpu(flags)) return kNoUsableCpu;

  // Before the first orxSetOperationMode there is no record: the builders refuse, and only the pointers change.
  ORX_FUNC_MANAGER* manager = registeredManager();
  uRNull();
  if (flags & ORVIX_HW_DSP) useDspForRemoteLibrary(manager, isDspOnly(mode));
  // Fills the GPU column before chooseGpu or chooseAccelerators can direct slots to it.
  if (flags & ORVIX_HW_GPU) uGTable(manager, ORX_IMPL_GPU);
  if (mode == kGpuOnlyMode) chooseGpu(manager, flags);
  if (flags & ORVIX_HW_SUPPORTED_TARGET) chooseAccelerators(manager, mode, flags);
  return 0;
}

int32_t orxInitRemoteLib(orxOperationMode mode) { return orxSetOperationModeRemoteLib(mode); }
