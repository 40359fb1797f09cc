// The mode calls that are not in the public header.
#pragma once

#include <cstdint>

#include "orvix/runtime.h"
#include "support/export.h"

// Applies a mode without recording it in mode_globalVar, so that a recovery can pass through one and come back.
ORX_EXPORT int32_t orxSetOperationMode_internal(int32_t mode);

// What orxInitRemoteLib does.
ORX_EXPORT_CXX int32_t orxSetOperationModeRemoteLib(orxOperationMode mode);

// Sets HW_constraint_checks_enable, and the DSP side's copy.
ORX_EXPORT_CXX void orxSetHWFlag(uint32_t flag);
