/*
 * Runs the bilateral filter over disks of radius 2, 3 and 4, with filterDisk doing the work. The
 * plain forms use ready-made weight tables; the _v2 forms take sigmas and let filterWithSigmas
 * choose between those tables and freshly made weights.
 */
#include "cpu/bilateral/disk.h"

#include "catalogue/bilateral.h"

namespace orx {

using namespace bilateral;

// `dst` must not overlap `src`, as neighbours are read after earlier pixels are written. The
// interior needs a full radius on each side, so an image 4 wide has none and is left to the frame
// pass, where taps outside the image read as 0 and still carry weight.
void orxBilateralFilter5x5u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                              uint32_t dstStride) {
  filterDisk<2>({src, width, height, srcStride}, {dst, width, height, dstStride}, {colorWeight, spaceWeight55});
}

void orxBilateralFilter7x7u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                              uint32_t dstStride) {
  filterDisk<3>({src, width, height, srcStride}, {dst, width, height, dstStride}, {colorWeight, spaceWeight77});
}

void orxBilateralFilter9x9u8C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                              uint32_t dstStride) {
  filterDisk<4>({src, width, height, srcStride}, {dst, width, height, dstStride}, {colorWeight, spaceWeight99});
}

// Only this size hands off to the entry point, which may choose another column.
orxStatus orxBilateralFilter5x5u8_v2C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride, float sigmaColor, float sigmaSpace) {
  return filterWithSigmas<2>(filterDisk, orxBilateralFilter5x5u8, {src, width, height, srcStride},
                             {dst, width, height, dstStride}, sigmaColor, sigmaSpace);
}

// The sigmas must equal the tables' exactly for the hand-off; even a slightly different value gets
// weights of its own. The call then stays in this column.
orxStatus orxBilateralFilter7x7u8_v2C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride, float sigmaColor, float sigmaSpace) {
  return filterWithSigmas<3>(filterDisk, orxBilateralFilter7x7u8C, {src, width, height, srcStride},
                             {dst, width, height, dstStride}, sigmaColor, sigmaSpace);
}

orxStatus orxBilateralFilter9x9u8_v2C(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                      uint8_t* dst, uint32_t dstStride, float sigmaColor, float sigmaSpace) {
  return filterWithSigmas<4>(filterDisk, orxBilateralFilter9x9u8C, {src, width, height, srcStride},
                             {dst, width, height, dstStride}, sigmaColor, sigmaSpace);
}

}  // namespace orx
