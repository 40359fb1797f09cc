#include "cpu/layout/fill.h"

#include "catalogue/layout.h"

namespace orx {

using namespace layout;

void orxSetElementsu8C(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t value,
                       const uint8_t* mask, uint32_t maskStride) {
  setElements<PlainFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value), mask, maskStride);
}

void orxSetElementss32C(int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t value,
                        const uint8_t* mask, uint32_t maskStride) {
  setElements<PlainFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value), mask, maskStride);
}

void orxSetElementsf32C(float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float value,
                        const uint8_t* mask, uint32_t maskStride) {
  setElements<PlainFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value), mask, maskStride);
}

void orxSetElementsc3u8C(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t value1,
                         uint8_t value2, uint8_t value3, const uint8_t* mask, uint32_t maskStride) {
  setElements<PlainFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value1, value2, value3), mask, maskStride);
}

void orxSetElementsc3s32C(int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t value1,
                          int32_t value2, int32_t value3, const uint8_t* mask, uint32_t maskStride) {
  setElements<PlainFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value1, value2, value3), mask, maskStride);
}

void orxSetElementsc3f32C(float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float value1,
                          float value2, float value3, const uint8_t* mask, uint32_t maskStride) {
  setElements<PlainFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value1, value2, value3), mask, maskStride);
}

void orxSetElementsc4u8C(uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t value1,
                         uint8_t value2, uint8_t value3, uint8_t value4, const uint8_t* mask, uint32_t maskStride) {
  setElements<PlainFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value1, value2, value3, value4), mask,
                         maskStride);
}

void orxSetElementsc4s32C(int32_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t value1,
                          int32_t value2, int32_t value3, int32_t value4, const uint8_t* mask, uint32_t maskStride) {
  setElements<PlainFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value1, value2, value3, value4), mask,
                         maskStride);
}

void orxSetElementsc4f32C(float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float value1,
                          float value2, float value3, float value4, const uint8_t* mask, uint32_t maskStride) {
  setElements<PlainFill>(src, srcWidth, srcHeight, srcStride, pixelOf(value1, value2, value3, value4), mask,
                         maskStride);
}

}  // namespace orx
