/*
 * Works out work-group sizes by arithmetic alone and returns them through the caller's pointers.
 */
#include "gpgpu/engine/work_groups.h"

#include <bit>
#include <tuple>
#include <utility>

#include "gpgpu/engine/bundle.h"
#include "support/arithmetic.h"

namespace orx {

void _gpuSetLocalWorkSize(uint64_t limit, uint32_t* x, uint32_t* y) {
  // The products rise from 4 to 64, so the last shape that fits is the largest: a limit of 30
  // gives 6 x 4.
  constexpr std::pair<uint32_t, uint32_t> kShapes[] = {{2, 2}, {4, 2}, {3, 4}, {4, 4}, {6, 4}, {8, 4}, {6, 8}, {8, 8}};
  *x = *y = 1;
  for (const auto& shape : kShapes) {
    if (shape.first * shape.second <= limit) std::tie(*x, *y) = shape;
  }
}

// 20 items give 32, 40 also give 32, and 64 or more give 64.
void _gpuCreateGroupSize1D(uint64_t items, uint64_t* size) {
  *size = items < 4 ? 2 : items <= 32 ? std::bit_ceil(items) : items < 64 ? 32 : 64;
}

int32_t _gpuCreateGroupSize2D(uint64_t limit, uint64_t* x, uint64_t* y) {
  if (sizeProduct(*x, *y) <= limit) return gpu::kSuccess;
  // Past this test the quotient is at least 1: 16 by 8 under a limit of 64 becomes 8 by 8.
  if (*y > limit) return gpu::kFailure;
  *x = limit / *y;
  return gpu::kSuccess;
}

}  // namespace orx
