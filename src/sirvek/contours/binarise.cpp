/*
 * Turns an 8-bit image in place into zeros and ones and then clears its frame.
 */
#include "cpu/contours/binarise.h"

#include "catalogue/contours.h"
#include "sirvek/common/rows.h"

namespace orx {
namespace {

struct BinariseVector : contours::Binarise {
  // The unsigned minimum with 1 keeps 0 and maps 200 to 1.
  static uint8x16_t vector(uint8x16_t levels) { return vminq_u8(levels, vdupq_n_u8(1)); }
};

}  // namespace

void orxPreProcessu8V(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride) {
  const Image image(src, srcWidth, srcHeight, srcStride);
  neon::mapRows(BinariseVector(), image, image);
  contours::clearFrame(image);
}

}  // namespace orx
