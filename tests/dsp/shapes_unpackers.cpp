// The fake DSP's side of the flood fills, which are told whether their caller wants the record of the area.
#include "catalogue/shapes.h"
#include "dsp/shapes.h"
#include "tests/dsp/visit.h"

namespace orx {

// The kernel takes no lengths; srcLen, dstLen and lineBufferLen serve only to carry the buffers,
// and they count elements. The carries come before begin(), and end() supplies the answer whether
// or not the kernel ran.
int32_t orvixdsp_orxFloodfillSimpleu8Q(uint64_t domainHandle, const uint8_t* src, uint32_t srcLen, uint32_t srcWidth,
                                       uint32_t srcHeight, uint32_t srcStride, uint8_t* dst, uint32_t dstLen,
                                       uint32_t dstStride, uint32_t seedX, uint32_t seedY, uint8_t fillValue,
                                       orxConnectedComponent* component, uint8_t componentWanted, uint8_t connectivity,
                                       uint8_t* lineBuffer, uint32_t lineBufferLen) {
  test::Visit visit(__func__, domainHandle,
                    {src, srcLen, srcWidth, srcHeight, srcStride, dst, dstLen, dstStride, seedX, seedY, fillValue,
                     component, componentWanted, connectivity, lineBuffer, lineBufferLen});
  visit.carry(src, srcLen);
  visit.carry(dst, dstLen);
  visit.carry(component, 1);
  visit.carry(lineBuffer, lineBufferLen);
  if (visit.begin()) {
    // The record is carried as one element whatever the flag says, so the pointer can't show
    // whether the caller wanted it. Only componentWanted does: with 0 the kernel gets a null
    // pointer and the carried record is not passed on.
    orxFloodfillSimpleu8C(src, srcWidth, srcHeight, srcStride, dst, dstStride, seedX, seedY, fillValue,
                          componentWanted ? component : nullptr, connectivity, lineBuffer);
  }
  return visit.end();
}

// Like the simple fill but without a line buffer, and with a kernel that returns a status. That
// status goes out through the pointer, apart from the answer of end(), which tells about the call
// itself.
int32_t orvixdsp_orxFloodfillMergedu8Q(uint64_t domainHandle, const uint8_t* src, uint32_t srcLen, uint32_t srcWidth,
                                       uint32_t srcHeight, uint32_t srcStride, uint8_t* dst, uint32_t dstLen,
                                       uint32_t dstStride, uint32_t seedX, uint32_t seedY, uint8_t fillValue,
                                       orxConnectedComponent* component, uint8_t componentWanted, uint8_t connectivity,
                                       orxStatus* status) {
  // The status is read here, before the kernel can overwrite it, so the recorded arguments hold
  // the value the caller started with. If begin() says no, that value also stays in place.
  test::Visit visit(__func__, domainHandle,
                    {src, srcLen, srcWidth, srcHeight, srcStride, dst, dstLen, dstStride, seedX, seedY, fillValue,
                     component, componentWanted, connectivity, *status});
  visit.carry(src, srcLen);
  visit.carry(dst, dstLen);
  visit.carry(component, 1);
  if (visit.begin()) {
    *status = orxFloodfillMergedu8C(src, srcWidth, srcHeight, srcStride, dst, dstStride, seedX, seedY, fillValue,
                                    componentWanted ? component : nullptr, connectivity);
  }
  return visit.end();
}

}  // namespace orx
