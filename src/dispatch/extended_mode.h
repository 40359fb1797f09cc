// Operation modes with the top bit set. They name the processors to use outright.
#pragma once

#include <cstdint>

#include "orvix/runtime.h"

namespace orx {

constexpr orxOperationMode extendedMode(int32_t code) { return static_cast<orxOperationMode>(INT32_MIN | code); }

inline constexpr orxOperationMode kDspOnlyMode = extendedMode(1024);
inline constexpr orxOperationMode kGpuOnlyMode = extendedMode(32);
inline constexpr orxOperationMode kReferenceOnlyMode = extendedMode(2);

constexpr bool isExtended(int32_t mode) { return mode < 0; }
constexpr bool isDspOnly(int32_t mode) { return mode == kDspOnlyMode || mode == extendedMode(8); }
constexpr bool isNeonOnly(int32_t mode) { return mode == extendedMode(1) || mode == extendedMode(4); }

}  // namespace orx
