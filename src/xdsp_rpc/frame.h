// The frame of every wrapper, generated or hand-written: lengths, limits, the remote call, the fall-back.
//
//   const Length srcLen = imageLength(width, height, srcStride, sizeof *src);
//   if (limitsApply() && srcLen <= 25344) return decline(__func__);
//   orxStatus status = ORVIX_FAILURE;
//   const auto call = [&](uint64_t live) { return orvixdsp_orxNameQ(live, src, srcLen, width, ..., &status); };
//   if (sendable(srcLen) && deliver(handle, call)) return status;
//   return fallBack<slot::Name>(src, width, ...);
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "dispatch/call.h"
#include "xdsp_rpc/channels.h"
#include "xdsp_rpc/entry_points.h"
#include "xdsp_rpc/stub_library.h"

namespace orx {

ORX_EXPORT Relaxed<bool> libLogPrintQ_abstractionLayer;  // A declined call is logged. Only clients set it.

// The recovery from a restart of the DSP. 0 when it answers, so that a call may be tried again. Otherwise reloads
// the selected domain's channel, which takes 15 seconds, and returns -1.
ORX_EXPORT int32_t adspSSRcleanUpSequence(uint64_t handle);

namespace dsp {

// A count of elements while it is worked out: signed, and wide enough for a product of three 32-bit values.
using Length = __int128;

constexpr Length max(Length a, Length b) { return a > b ? a : b; }
constexpr Length min(Length a, Length b) { return a < b ? a : b; }

// Whole rows, the last one's padding included. `row` counts the elements of a packed row, and `stride` bytes.
constexpr Length imageLength(Length row, Length rows, Length stride, size_t elementSize) {
  if (row < 0 || rows < 0) return -1;
  return (stride != 0 ? stride / static_cast<Length>(elementSize) : row) * rows;
}

// The length of a buffer that may be absent: none travels with length 0.
constexpr Length lengthOf(const void* buffer, Length elements) { return buffer ? elements : 0; }

// Whether the lengths fit the 32 bits in which they travel.
template <class... Lengths>
constexpr bool sendable(Lengths... lengths) {
  return ((Length{lengths} >= 0 && Length{lengths} <= UINT32_MAX) && ...);
}

// Whether wrappers test the DSP's hardware limits. Only clients switch that off.
bool limitsApply();
void applyLimits(bool on);

// The answer of a wrapper to a call beyond those limits.
orxStatus decline(const char* wrapper);

void logNotRemoted(const char* function);

// The entry point's answer to arguments that it refuses, as `refusedByEntry` gives it: for a wrapper that reads the
// caller's records itself, before it does.
template <class Slot, class... Arguments>
auto refusedByEntryOf(Arguments... arguments) {
  static_assert(EntryPoint<Slot>::kEntry.found, "the slot has no entry point of its type");
  return refusedByEntry(EntryPoint<Slot>::kEntry.function, arguments...);
}

// The NEON column's answer to a call that the DSP has not done. A client may call a wrapper without the entry point,
// with arguments that it refuses or whose defaults it fills in, so then the call goes through the entry.
template <class Slot, class... Arguments>
auto fallBack(Arguments... arguments) {
  constexpr auto kEntry = EntryPoint<Slot>::kEntry;
  if constexpr (kEntry.found) {
    if (!EntryCheck::vouched()) return runOnCpu(kEntry.function, arguments...);
  }
  return Slot::body(ORX_IMPL_NEON)(arguments...);
}

// A borrowed callable that makes one remote call on the handle that it is given, and returns the answer.
class RemoteCall {
 public:
  template <class Callable>
  RemoteCall(const Callable& callable)
      : callable_(&callable),
        invoke_([](const void* self, uint64_t handle) { return (*static_cast<const Callable*>(self))(handle); }) {}

  int32_t operator()(uint64_t handle) const { return invoke_(callable_, handle); }

 private:
  const void* callable_;
  int32_t (*invoke_)(const void*, uint64_t);
};

// Makes the call, again if the DSP restarted and is back. True when the DSP did the work.
bool deliver(uint64_t handle, RemoteCall call);

}  // namespace dsp
}  // namespace orx
