// The catalogue as the builders see it. The lists are generated.
#pragma once

#include <cstdint>
#include <span>

#include "dispatch/tables.h"

namespace orx {

// The sets of slots, and of remote pointers, that the builders and the modes act on. Bits of a mask.
enum Set : uint32_t {
  kNeonSet = 1 << 0,                   // Has a NEON body (which a build without NEON leaves out).
  kDspSet = 1 << 1,                    // Slots: router and stubs stand in the tables. Pointers: filled by uQ.
  kGpuSet = 1 << 2,                    // On the GPU in the GPU-only and the offload mode.
  kLowPowerSet = 1 << 3,               // On the DSP in the low-power mode.
  kPerformanceSet = 1 << 4,            // On the DSP in the performance mode.
  kPerformanceGpuSet = 1 << 5,         // On the GPU in the performance mode.
  kPerformanceWithoutGpuSet = 1 << 6,  // On the DSP in the performance mode when the GPU is down.
  kOffloadSet = 1 << 7,                // On the DSP in the offload mode.
};

struct SlotRecord {
  SlotId id;
  uint32_t sets;
  AnyFunction bodies[kColumnCount];  // What belongs in each column; null where the slot has no body of that kind.
};

struct RemotePointerRecord {
  Relaxed<AnyFunction>* pointer;
  uint32_t sets;
  AnyFunction router;      // Null where the operation has none.
  AnyFunction gpuWrapper;  // Likewise.
};

std::span<const SlotRecord> slotRecords();

// The remote pointers that the mode calls clear and fill.
std::span<const RemotePointerRecord> remotePointerRecords();

}  // namespace orx

// Point every helper pointer at its reference kernel, or those that have one at their NEON kernel.
ORX_EXPORT_CXX void uCHelper();
ORX_EXPORT_CXX void uVHelper();
