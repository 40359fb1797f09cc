// Which operations leave the CPU in the three accelerated modes. Each function first brings up its mode's
// accelerators, and acts only on those that are up.
#pragma once

#include <cstdint>

#include "dispatch/manager.h"

// Choose the mode's columns. 1 when the record or one of its implementation tables is null; the low-power and the
// offload table also give 1 when the DSP is down or the record lacks its column. Otherwise 0.
ORX_EXPORT_CXX int32_t uHWLowPowerModeTable(ORX_FUNC_MANAGER* manager);
ORX_EXPORT_CXX int32_t uHWPerformanceModeTable(ORX_FUNC_MANAGER* manager);
ORX_EXPORT_CXX int32_t uQCpuOffloadModeTable(ORX_FUNC_MANAGER* manager);

// Set the mode's remote pointers.
ORX_EXPORT_CXX void uHWLowPowerMode();
ORX_EXPORT_CXX void uHWPerformanceMode();
ORX_EXPORT_CXX void uQCpuOffloadMode();
