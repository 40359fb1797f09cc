// Work-group sizes, for clients that run kernels of their own.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// A group of at most 8 x 8 and at most `limit` work-items; of one when the limit is 0.
ORX_EXPORT void _gpuSetLocalWorkSize(uint64_t limit, uint32_t* x, uint32_t* y);

// A power of two from 2 to 64 for that many work-items.
ORX_EXPORT void _gpuCreateGroupSize1D(uint64_t items, uint64_t* size);

// Narrows a group of x by y until it is within `limit`. 0, or -1 when y alone is beyond it.
ORX_EXPORT int32_t _gpuCreateGroupSize2D(uint64_t limit, uint64_t* x, uint64_t* y);

}  // namespace orx
