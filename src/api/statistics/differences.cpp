/*
 * Takes the public calls for the difference of two equally sized images, checks their arguments
 * and hands them to the slot for the element types. The strided entries build a Difference, which
 * settles the strides first, and then let run state the accelerator rules, check the arguments and
 * make the call. That order matters, because the rules and the checks both read the settled
 * strides. The entry without strides goes through the same steps itself and shares its slot with
 * the second version.
 */
#include "catalogue/statistics.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

// Fits entries whose source and destination elements are both one byte, where a row has as many
// bytes as columns. The wording has to agree with the test in run, which compares row bytes.
constexpr char kByteConditions[] =
    "src1 && src2 && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstStride >= srcWidth)";

// The arguments of a strided difference, with the strides' defaults filled in.
template <class In, class Out>
struct Difference {
  const In *src1, *src2;
  uint32_t width, height, srcStride;
  Out* dst;
  uint32_t dstStride;

  // The parameters are named apart from the members so that the body reads and changes the
  // members. With int16_t elements, 100 columns give a default stride of 200 bytes.
  Difference(const In* first, const In* second, uint32_t columns, uint32_t rows, uint32_t inStride, Out* out,
             uint32_t outStride)
      : src1(first), src2(second), width(columns), height(rows), srcStride(inStride), dst(out), dstStride(outStride) {
    defaultStride(srcStride, rowBytes<In>(width));
    defaultStride(dstStride, rowBytes<Out>(width));
  }

  bool rowsAlignedTo8() const { return aligned<8>(src1, src2, dst) && multipleOf<8>(srcStride, dstStride); }

  // The DSP's conditions when all three images hold bytes.
  bool suitsDspAsBytes() const { return srcStride * height >= kDspMinPixelsU8 && width % 8 == 0 && rowsAlignedTo8(); }

  template <class Slot>
  void run(const char* entry, bool suitsDsp, const char* conditions) const {
    Call<Slot> call(entry);
    call.dspNeeds(suitsDsp);
    // The rules are worked out before the arguments are checked, so the stride tests here cannot
    // lean on the requirement below.
    call.gpuNeeds(aligned<16>(src1, src2) && srcStride >= width && dstStride >= width &&
                  multipleOf<8>(srcStride, dstStride));
    call.trace();
    ORX_REQUIRE_AS(conditions, src1 && src2 && dst && width && height && srcStride >= rowBytes<In>(width) &&
                                   dstStride >= rowBytes<Out>(width));
    call(src1, src2, width, height, srcStride, dst, dstStride);
  }
};

}  // namespace

void orxImageDiffu8(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst) {
  Call<slot::ImageDiffu8> call(__func__);
  call.dspNeeds(srcWidth % 8 == 0 && srcWidth * srcHeight >= kDspMinPixelsU8 && aligned<8>(src1, src2, dst));
  call.gpuNeeds(aligned<16>(src1, src2));
  call.trace();
  ORX_REQUIRE(src1 && src2 && dst && srcWidth && srcHeight);
  // Rows are packed, so the width serves as both strides.
  call(src1, src2, srcWidth, srcHeight, srcWidth, dst, srcWidth);
}

void orxImageDiffu8_v2(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                       uint32_t srcStride, uint8_t* dst, uint32_t dstStride) {
  // In and Out are deduced from the pointers, which also fixes the row sizes used for defaults and
  // checks.
  const Difference difference(src1, src2, srcWidth, srcHeight, srcStride, dst, dstStride);
  difference.run<slot::ImageDiffu8>(__func__, difference.suitsDspAsBytes(), kByteConditions);
}

void orxImageDiffs16(const int16_t* src1, const int16_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                     uint32_t srcStride, int16_t* dst, uint32_t dstStride) {
  const Difference difference(src1, src2, srcWidth, srcHeight, srcStride, dst, dstStride);
  // Unlike the byte rule, this counts pixels instead of stride bytes, and the width may be any
  // number from 8 up, such as 100 with strides of 200.
  const bool suitsDsp = srcWidth * srcHeight >= kDspMinPixelsU8 && srcWidth >= 8 && difference.rowsAlignedTo8();
  difference.run<slot::ImageDiffs16>(
      __func__, suitsDsp,
      "src1 && src2 && dst && srcWidth && srcHeight && (srcStride >= srcWidth * sizeof(int16_t)) && (dstStride >= srcWidth * sizeof(int16_t))");
}

void orxImageDifff32(const float* src1, const float* src2, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                     float* dst, uint32_t dstStride) {
  const Difference difference(src1, src2, srcWidth, srcHeight, srcStride, dst, dstStride);
  // Doubling the count lets an image pass with half of kDspMinPixels32 pixels.
  const bool suitsDsp = 2 * srcWidth * srcHeight >= kDspMinPixels32 && difference.rowsAlignedTo8();
  difference.run<slot::ImageDifff32>(
      __func__, suitsDsp,
      "src1 && src2 && dst && srcWidth && srcHeight && (srcStride >= srcWidth * sizeof(float)) && (dstStride >= srcWidth * sizeof(float))");
}

void orxImageDiffu8f32(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                       uint32_t srcStride, float* dst, uint32_t dstStride) {
  const Difference difference(src1, src2, srcWidth, srcHeight, srcStride, dst, dstStride);
  // Only the size enters the DSP rule here. Floats take four bytes, so 100 columns need a
  // dstStride of at least 400.
  difference.run<slot::ImageDiffu8f32>(
      __func__, srcWidth * srcHeight >= kDspMinPixelsU8,
      "src1 && src2 && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstStride >= srcWidth * sizeof(float))");
}

void orxImageDiffu8s8(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                      uint32_t srcStride, int8_t* dst, uint32_t dstStride) {
  const Difference difference(src1, src2, srcWidth, srcHeight, srcStride, dst, dstStride);
  difference.run<slot::ImageDiffu8s8>(__func__, difference.suitsDspAsBytes(), kByteConditions);
}
