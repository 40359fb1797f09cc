#pragma once

#include <stdexcept>

#include "dispatch/tables.h"

namespace orx::test {

inline constexpr ORX_IMPL kCpuColumns[] = {ORX_IMPL_REFERENCE, ORX_IMPL_NEON};

// Sets the mode in which every slot and every helper pointer is on that CPU column. In a build without NEON the
// NEON column holds the portable bodies.
inline void useCpuColumn(ORX_IMPL column) {
  constexpr auto kReferenceOnly = static_cast<orxOperationMode>(0x80000002);
  const int32_t result = orxSetOperationMode(column == ORX_IMPL_NEON ? ORVIX_OP_CPU_PERFORMANCE : kReferenceOnly);
  if (result != 0) throw std::runtime_error("the operation mode was refused");
}

}  // namespace orx::test
