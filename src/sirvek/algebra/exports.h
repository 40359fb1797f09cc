// NEON bodies that are exported but sit in no table.
#pragma once

#include "orvix/types.h"
#include "support/export.h"

namespace orx {

// orxSolveLUf32C on four lanes.
ORX_EXPORT orxStatus orxSolveLUf32V(float* A, float* b, uint32_t N, uint8_t* pivot, float* x) asm("orxV0br");

// orxSVDf32_v2C on four lanes. It does not sort the singular values.
ORX_EXPORT int32_t orxSVDf32_v2Unsorted(const float* A, uint32_t m, uint32_t n, float* w, float* U, float* Vt,
                                        float* tmpU, float* tmpV, int32_t full) asm("orxVHa01");

}  // namespace orx
