#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// The level, 0 to 254, that best splits the pixels into those up to it and those above it; 0 when none splits them.
ORX_EXPORT uint32_t computeOtsuThreshold(const uint8_t* src, uint32_t width, uint32_t height, uint32_t stride);

}  // namespace orx
