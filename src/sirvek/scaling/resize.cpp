/*
 * Resizes byte images by giving resize a set of vector routines, for nearest, four-point and area
 * scaling, along with the interpolation type.
 */
#include "cpu/scaling/resize.h"

#include "catalogue/scaling.h"
#include "sirvek/scaling/nearest.h"

namespace orx {
namespace {

using namespace scaling;

orxStatus resizeNearest(Source src, Target dst) {
  // Columns and rows have a rule each, so the two directions can scale by different factors.
  const bool done = gatherPixels(src, dst, CentreRule(src.width, dst.width), CentreRule(src.height, dst.height));
  // Scratch memory is all that gatherPixels can fail for, so there is just one error to report.
  return done ? ORVIX_SUCCESS : ORVIX_NO_MEMORY;
}

}  // namespace

orxStatus orxScaleu8_v2V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                         uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, orxInterpolationType interpolation,
                         orxBorderType borderType, uint8_t borderValue) {
  return resize({src, srcWidth, srcHeight, srcStride}, {dst, dstWidth, dstHeight, dstStride}, interpolation, borderType,
                borderValue, {resizeNearest, fourPointNeon, scaleu8AreaV});
}

orxStatus orxScaleu8V(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                      uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, orxInterpolationType interpolation) {
  // Same as the longer form, with the default border type and a border value of 0.
  return orxScaleu8_v2V(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, interpolation,
                        ORVIX_BORDER_DEFAULT, 0);
}

}  // namespace orx
