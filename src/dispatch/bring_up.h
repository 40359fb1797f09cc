// Starting and stopping the accelerators.
#pragma once

#include <cstdint>

#include "orvix/runtime.h"
#include "support/export.h"

namespace orx {

// Held while the accelerators, defaultDSP or the tables change. The recovery from a DSP restart sets modes from
// inside calls, on any thread. A thread may take it repeatedly, as the steps of a mode call are exported too.
class SetUpLock {
 public:
  SetUpLock();
  ~SetUpLock();
  SetUpLock(const SetUpLock&) = delete;
  SetUpLock& operator=(const SetUpLock&) = delete;
};

}  // namespace orx

// Brings up the DSP, and except in the low-power mode the GPU, and installs their allocator. Says which are up.
ORX_EXPORT orxHardwareFlags orxAvailableHWComponent(int32_t mode);

// orxCleanUp, except that XDSP_initflag and GPU_initflag stay.
ORX_EXPORT_CXX void orxCleanUpHW();
