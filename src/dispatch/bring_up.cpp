#include "dispatch/bring_up.h"

#include <pthread.h>

#include "dispatch/builders.h"
#include "dispatch/extended_mode.h"
#include "dsp/link.h"
#include "gpgpu/engine/engine.h"
#include "platform/probe.h"
#include "platform/shared_memory.h"
#include "support/log.h"
#include "xdsp_rpc/session.h"

namespace orx {
namespace {

// Unlike std::recursive_mutex this needs no code at load or at exit, with any C++ library.
pthread_mutex_t setUpMutex = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;

int32_t openedDSP = 0;  // The domain on which the bring-up last opened the session.

bool usesAccelerators(int32_t mode) {
  return mode != ORVIX_OP_CPU_PERFORMANCE && mode != kReferenceOnlyMode && !isNeonOnly(mode);
}

ORVIXHW_D4_MODE sessionModeOf(int32_t mode) {
  if (mode == ORVIX_OP_LOW_POWER) return ORVIXHW_D4_LOW_POWER;
  return mode == ORVIX_OP_PERFORMANCE || isExtended(mode) ? ORVIXHW_D4_PERFORMANCE : ORVIXHW_D4_CPU_OFFLOAD;
}

int32_t openSession(ORVIXHW_D4_MODE mode) {
  char version[6];
  orxGetVersion(version, sizeof version);
  return TZXAD4_init(mode, version);
}

// Moves an open session to the domain that defaultDSP now names.
bool moveSession(ORVIXHW_D4_MODE mode) {
  const int32_t requested = defaultDSP;
  defaultDSP = openedDSP;  // The session closes on the domain that the selector names.
  TZXAD4_deinit();
  defaultDSP = requested;
  if (openSession(mode) == 0) return true;

  if (const auto domain = selectedDomain()) {
    ORX_LOG_ERROR("Failed to open channel on %s!! %s does not support Domains on this target %d %s", domain->name,
                  domain->name, __LINE__, __FILE__);
  } else {
    ORX_LOG_ERROR("Unknown DSP type selected.%d %s", __LINE__, __FILE__);
  }
  return false;
}

bool bringUpDsp(ORVIXHW_D4_MODE mode) {
  bool up;
  if (TZXAD4_is_ready() && TZXAD4_get_current_mode() == mode) {
    up = defaultDSP == openedDSP || moveSession(mode);
  } else {
    TZXAD4_deinit();  // Also forgets an earlier failure, which would otherwise be final.
    up = openSession(mode) == 0;
  }
  if (up) openedDSP = defaultDSP;
  return up;
}

// Runs a step and traces how many microseconds it took.
template <class Step>
bool timed(const char* label, Step step) {
  const int64_t start = orxGetTime();
  const bool result = step();
  const long long elapsed = orxGetTime() - start;
  if (libLogPrint) logLine(Priority::kError, kRuntimeTag, "%s %lld", label, elapsed);
  return result;
}

}  // namespace

SetUpLock::SetUpLock() { pthread_mutex_lock(&setUpMutex); }
SetUpLock::~SetUpLock() { pthread_mutex_unlock(&setUpMutex); }

}  // namespace orx

using namespace orx;

orxHardwareFlags orxAvailableHWComponent(int32_t mode) {
  const SetUpLock lock;
  const bool dspUp = timed(" D4 Initialization Time :", [&] { return bringUpDsp(sessionModeOf(mode)); });
  const bool gpuUp =
      mode != ORVIX_OP_LOW_POWER && timed(" GPU Initialization Time :", [] { return orxHasGPU() && orxInitGPU(); });
  const orxHardwareFlags flags = (dspUp ? ORVIX_HW_DSP : 0) | (gpuUp ? ORVIX_HW_GPU : 0);
  orxInitSharedMem(flags);
  return flags;
}

orxHardwareFlags orxAvailableHardware(int32_t mode) {
  const SetUpLock lock;
  refreshTracing();
  const orxHardwareFlags device = probeDevice();
  if (!(device & ORVIX_HW_SUPPORTED_TARGET) || !usesAccelerators(mode)) return device;
  const orxHardwareFlags accelerators = orxAvailableHWComponent(mode);
  XDSP_initflag = (accelerators & ORVIX_HW_DSP) != 0;
  GPU_initflag = (accelerators & ORVIX_HW_GPU) != 0;
  return device | accelerators;
}

int32_t orxSelectXDSP6Mode(ORVIXHW_D4_MODE mode) {
  const SetUpLock lock;
  const int32_t result = openSession(mode);
  if (result == 0) XDSP_initflag = 1;
  return result;
}

void setDefaultDSPValue(int32_t domain) {
  const SetUpLock lock;  // A mode call must choose the column of the domain that it filled.
  defaultDSP = domain;
}

uint64_t orxD4GetClk() { return orxD4GetClkQ(); }

void orxCleanUpHW() {
  const SetUpLock lock;
  TZXAD4_deinit();
  orxCleanupGPU();
  orxDeInitSharedMem();
}

void orxCleanUp() {
  const SetUpLock lock;
  orxCleanUpHW();
  XDSP_initflag = 0;
  GPU_initflag = 0;
}
