/*
 * Flattens one correspondence set into a heap record: the array lengths are worked out in 128 bits
 * and checked, and the caller's pointers are taken over without copying the arrays behind them.
 */
#include "xdsp_rpc/correspondences.h"

#include "xdsp_rpc/frame.h"

namespace orx::dsp {

CorrespondenceCopy::CorrespondenceCopy(const orxCorrespondences& corrs)
    : record_(makeHeapObject<orxRemoteCorrespondences>()) {  // Value-initialised: the unused word is 0.
  if (!record_) return;
  // Widened before the products: 70000 points at a stride of 65536 give 4587520000, which would
  // wrap in 32 bits. Here it makes sendable_ false, and the wrappers do not send the truncated
  // length.
  const Length count = corrs.numCorrespondences;
  const Length fromLength = corrs.from ? count * corrs.fromStride : 0;
  const Length toLength = corrs.to ? count * corrs.toStride : 0;
  const Length indicesLength = corrs.indices ? corrs.numIndices : 0;
  sendable_ = dsp::sendable(fromLength, toLength, indicesLength);
  *record_ = {
      .from = corrs.from,
      .fromLength = static_cast<uint32_t>(fromLength),
      .unused = 0,
      .to = corrs.to,
      .toLength = static_cast<uint32_t>(toLength),
      .fromStride = corrs.fromStride,
      .toStride = corrs.toStride,
      .numCorrespondences = corrs.numCorrespondences,
      .indices = corrs.indices,
      .indicesLength = static_cast<uint32_t>(indicesLength),
      .numIndices = corrs.numIndices,
  };
}

}  // namespace orx::dsp
