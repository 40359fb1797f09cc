// What stands in the GPU column: a wrapper, which gives each call to a host function or else to the CPU.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "dispatch/call.h"
#include "gpgpu/engine/registry.h"
#include "gpgpu/engine/reports.h"
#include "support/log.h"

namespace orx::gpu {

using Buffers = std::initializer_list<const void*>;

inline bool registered(Buffers buffers) { return std::ranges::all_of(buffers, _gpuGetCLBuf); }

// Runs `host` if all the buffers are GPU buffers, and gives its status. Gives nothing when the call is left to the
// CPU: a buffer is foreign, or `host` has refused before any work. A call that fails on the GPU is not run again.
template <class Host>
std::optional<int32_t> tryGpu(Buffers buffers, Host host) {
  if (!registered(buffers)) {
    if (libLogPrint) orxGpuLibLog("Warning: input/output buffers not allocated by orxMemAlloc(). Will try CPU.");
    return std::nullopt;
  }
  const int32_t status = host();
  return status != kRefused ? std::optional(status) : std::nullopt;
}

// The whole wrapper of an operation without a result, whose two sides take the same arguments.
template <class Host, class Cpu, class... Arguments>
void onGpuOrCpu(Buffers buffers, Host host, Cpu cpu, Arguments... arguments) {
  if (!tryGpu(buffers, [&] { return host(arguments...); })) cpu(arguments...);
}

}  // namespace orx::gpu
