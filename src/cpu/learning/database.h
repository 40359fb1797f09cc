#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// Sorts the records at positions `first` to `last` of a descriptor database by target identifier.
ORX_EXPORT void orxDBSort(int32_t first, int32_t last, int8_t* descDB, uint32_t* descDBInvLenQ38,
                          uint16_t* descDBTargetId, uint32_t* descDBOrigIdx);

}  // namespace orx
