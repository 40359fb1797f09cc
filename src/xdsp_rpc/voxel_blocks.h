// How much of a voxel volume a depth fusion reaches, for the length with which the volume travels.
#pragma once

#include <cstdint>

#include "orvix/geometry.h"

namespace orx::dsp {

// In 16-bit values: up to the end of the highest block that a record names, blocks being `blockStride` bytes apart.
// 0 without records.
uint64_t fusedVoxelsLength(const orxDepthFusionRecord* blocks, uint64_t numBlocks, uint64_t blockStride);

}  // namespace orx::dsp
