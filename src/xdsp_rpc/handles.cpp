#include "xdsp_rpc/handles.h"

#include <mutex>

#include "xdsp_rpc/channels.h"

namespace orx::dsp {

std::optional<ORX_IMPL> columnOfDomain(uint64_t domainHandle) {
  const uint64_t live = currentHandle(domainHandle);
  if (live == 0) return std::nullopt;
  if (live == adsp_domain_handle) return ORX_IMPL_ADSP;
  if (live == cdsp_domain_handle) return ORX_IMPL_CDSP;
  if (live == mdsp_domain_handle) return ORX_IMPL_MDSP;
  return std::nullopt;
}

bool adoptRemoteHandle(HandleKind kind, uint64_t domainHandle, uint32_t number, void** variable) {
  void* const handle = handleOfNumber(number);
  if (number != 0) {
    const std::optional<ORX_IMPL> column = columnOfDomain(domainHandle);
    if (!column) return false;
    // Each domain numbers its objects on its own. A number that another domain's object holds would make the two
    // one handle, and send the calls on one of them to the wrong DSP.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    const std::optional<ORX_IMPL> holder = columnOfRemoteHandle(kind, handle);
    if ((holder && *holder != *column) || !rememberRemoteHandle(kind, handle, *column)) return false;
  }
  if (variable) *variable = handle;
  return true;
}

}  // namespace orx::dsp
