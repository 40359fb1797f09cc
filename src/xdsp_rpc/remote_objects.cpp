/*
 * Ties each object made on a DSP to its domain, so that later calls can be sent there.
 * rememberObject turns a live channel into a column and records it; channelOfObject goes back from
 * handle to column to channel. The column is what gets stored, so a lookup yields the domain's
 * channel of that moment.
 */
#include "xdsp_rpc/remote_objects.h"

#include <mutex>

#include "xdsp_rpc/channels.h"

namespace orx::dsp {
namespace {

struct Domain {
  ORX_IMPL column;
  // A reference, so each lookup reads the current handle.
  Relaxed<uint64_t>& channel;
};

const Domain kDomains[] = {
    {ORX_IMPL_ADSP, adsp_domain_handle}, {ORX_IMPL_CDSP, cdsp_domain_handle}, {ORX_IMPL_MDSP, mdsp_domain_handle}};

}  // namespace

uint64_t channelOfColumn(ORX_IMPL column) {
  for (const Domain& domain : kDomains) {
    if (domain.column == column) return domain.channel;
  }
  return 0;
}

std::optional<uint64_t> channelOfObject(HandleKind kind, const void* handle) {
  const std::optional<ORX_IMPL> column = columnOfRemoteHandle(kind, handle);
  if (!column) return std::nullopt;
  // A closed domain yields 0 here, not nullopt, which stands for a CPU handle.
  return channelOfColumn(*column);
}

std::optional<uint64_t> releaseObject(HandleKind kind, const void* handle) {
  const std::optional<uint64_t> channel = channelOfObject(kind, handle);
  if (channel) forgetRemoteHandle(kind, handle);
  return channel;
}

bool rememberObject(HandleKind kind, uint32_t word, uint64_t channel) {
  static std::mutex mutex;
  for (const Domain& domain : kDomains) {
    // Closed domains hold 0, so a zero channel would match one of them.
    if (channel == 0 || domain.channel != channel) continue;
    // Another domain's object of the same word would have the same handle, and neither could be told apart.
    const std::lock_guard lock(mutex);
    const std::optional<ORX_IMPL> known = columnOfRemoteHandle(kind, handleOfObject(word));
    if (known && *known != domain.column) return false;
    return rememberRemoteHandle(kind, handleOfObject(word), domain.column);
  }
  return false;
}

}  // namespace orx::dsp
