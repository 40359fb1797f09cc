#include "xdsp_rpc/handles.h"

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
    if (!column || !rememberRemoteHandle(kind, handle, *column)) return false;
  }
  if (variable) *variable = handle;
  return true;
}

}  // namespace orx::dsp
