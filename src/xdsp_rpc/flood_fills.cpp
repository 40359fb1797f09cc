// The remote calls of the flood fills. Both sides always get a record for the filled area: the caller's, or one of
// the wrapper's own that stands in for a record that was not asked for.
#include "catalogue/shapes.h"
#include "dsp/shapes.h"
#include "xdsp_rpc/frame.h"

namespace orx {

using namespace dsp;

namespace {

// What both fills prepare before the call. Without a caller's record, `record` points to `own`
// inside the same object, so a Fill has to stay where it was built and outlive both the remote
// call and the fall-back.
struct Fill {
  orxConnectedComponent own{};  // Zeroed, padding included, as it travels.
  orxConnectedComponent* record;
  uint8_t wanted;
  // In bytes, as the element size is 1. For 640 x 480 a stride of 704 gives 337920, and a stride
  // of 0 means packed rows and gives 307200. A null image has length 0.
  Length srcLen, dstLen;

  Fill(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, const uint8_t* dst,
       uint32_t dstStride, orxConnectedComponent* component)
      : record(component ? component : &own),
        wanted(component != nullptr),
        srcLen(src ? imageLength(srcWidth, srcHeight, srcStride, 1) : 0),
        dstLen(dst ? imageLength(srcWidth, srcHeight, dstStride, 1) : 0) {}
};

}  // namespace

void orxFloodfillSimpleu8Q_abstractionLayer(uint64_t domainHandle, const uint8_t* src, uint32_t srcWidth,
                                            uint32_t srcHeight, uint32_t srcStride, uint8_t* dst, uint32_t dstStride,
                                            uint32_t seedX, uint32_t seedY, uint8_t fillValue,
                                            orxConnectedComponent* component, uint8_t connectivity, void* lineBuffer) {
  Fill fill(src, srcWidth, srcHeight, srcStride, dst, dstStride, component);
  auto* const queue = static_cast<uint8_t*>(lineBuffer);
  // An image of 640 x 480 gives 48 x 640 = 30720. The product is taken in 128 bits, so a huge side
  // fails the range check below instead of wrapping.
  const Length queueLen = queue ? 48 * max(srcWidth, srcHeight) : 0;  // Bytes of the queue of row segments.
  const auto remoteCall = [&](uint64_t live) {
    return orvixdsp_orxFloodfillSimpleu8Q(live, src, fill.srcLen, srcWidth, srcHeight, srcStride, dst, fill.dstLen,
                                          dstStride, seedX, seedY, fillValue, fill.record, fill.wanted, connectivity,
                                          queue, queueLen);
  };
  if (sendable(fill.srcLen, fill.dstLen, queueLen) && deliver(domainHandle, remoteCall)) return;
  fallBack<slot::FloodfillSimpleu8>(src, srcWidth, srcHeight, srcStride, dst, dstStride, seedX, seedY, fillValue,
                                    fill.record, connectivity, lineBuffer);
}

orxStatus orxFloodfillMergedu8Q_abstractionLayer(uint64_t domainHandle, const uint8_t* src, uint32_t srcWidth,
                                                 uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                                                 uint32_t dstStride, uint32_t seedX, uint32_t seedY, uint8_t fillValue,
                                                 orxConnectedComponent* component, uint8_t connectivity) {
  // The OR gathers the low bits of all three values, so one test finds any that is not a multiple
  // of 8: 640 and 648 pass, 644 leaves 4. A decline returns at once, without the fall-back below.
  if (limitsApply() && (!aligned<8>(src, dst) || ((srcStride | srcWidth | dstStride) & 7) != 0)) {
    return decline(__func__);
  }
  Fill fill(src, srcWidth, srcHeight, srcStride, dst, dstStride, component);
  orxStatus status = ORVIX_FAILURE;
  const auto remoteCall = [&](uint64_t live) {
    return orvixdsp_orxFloodfillMergedu8Q(live, src, fill.srcLen, srcWidth, srcHeight, srcStride, dst, fill.dstLen,
                                          dstStride, seedX, seedY, fillValue, fill.record, fill.wanted, connectivity,
                                          &status);
  };
  // The status counts only after a delivered call; otherwise the CPU's answer takes its place.
  if (sendable(fill.srcLen, fill.dstLen) && deliver(domainHandle, remoteCall)) return status;
  return fallBack<slot::FloodfillMergedu8>(src, srcWidth, srcHeight, srcStride, dst, dstStride, seedX, seedY, fillValue,
                                           fill.record, connectivity);
}

}  // namespace orx
