/*
 * Entries that combine two images, or an image and a scalar, element by element. They fall into
 * two families. Those returning a status go through `combine` or `applyScalar`, which trace,
 * answer bad images with `ORVIX_BAD_ARGUMENT` and otherwise return what the implementation
 * returns. Those returning nothing go through `combineUnder`, which also tells the `Call` whether
 * the arguments suit the DSP and the GPU, using a `Rules` constant for the thresholds and the
 * assertion text. In both families the slot passed as a template argument decides which operation
 * runs, and strides are in bytes.
 */
#include "api/image_arguments.h"
#include "catalogue/arithmetic.h"

using namespace orx;

namespace {

// The status entries with two sources. In their own parameter lists the options stand before `dst`.
template <class Slot, class A, class B, class Out, class... Options>
orxStatus combine(const char* entry, const A* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const B* src2,
                  uint32_t src2Stride, Out* dst, uint32_t dstStride, Options... options) {
  // A, B and Out are deduced separately, so the three images may have different element types, as
  // in `orxAddSquaredu8u16` with its uint8_t and uint16_t sources. `options` has to be last here
  // for its pack to be deduced.
  Call<Slot> call(entry);
  call.trace();
  // All three images share one width and height but have their own strides, so each is checked by
  // itself. The trace has already run, which means refused calls are traced too.
  if (!acceptImage(src1, width, height, src1Stride) || !acceptImage(src2, width, height, src2Stride) ||
      !acceptImage(dst, width, height, dstStride)) {
    return ORVIX_BAD_ARGUMENT;
  }
  // The options are put back in front of `dst`, matching the order of the public signature. With
  // no options the pack vanishes and `dst` directly follows `src2Stride`.
  return call(src1, width, height, src1Stride, src2, src2Stride, options..., dst, dstStride);
}

// Likewise with one source.
template <class Slot, class T, class... Options>
orxStatus applyScalar(const char* entry, const T* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                      T* dst, uint32_t dstStride, Options... options) {
  Call<Slot> call(entry);
  call.trace();
  // Source and destination have the same element type T here, but each stride is checked against
  // its own image because the row padding may differ.
  if (!acceptImage(src, srcWidth, srcHeight, srcStride) || !acceptImage(dst, srcWidth, srcHeight, dstStride)) {
    return ORVIX_BAD_ARGUMENT;
  }
  // The scalar, and the shift if there is one, go between `srcStride` and `dst`, as in the public
  // entries.
  return call(src, srcWidth, srcHeight, srcStride, options..., dst, dstStride);
}

// What sets apart the entries without a status.
struct Rules {
  // The constants below fill these fields by position. The first two are both uint32_t, so
  // exchanging them would compile and quietly change when the DSP condition holds.
  uint32_t dspMinPixels;
  uint32_t dspMinWidth;
  // Text only, passed along with the check in `combineUnder`. The code there tests the images
  // through `acceptImage`, so an edit to this string changes no test.
  const char* conditions;
};

// Shared by the two widening rules, where byte sources feed a 16-bit destination. Hence the
// destination stride must be twice the width: 640 pixels need 640 bytes per source row and 1280
// per destination row.
constexpr char kWideningConditions[] =
    "src1 && src2 && dst && width && height && "
    "(src1Stride >= width) && (src2Stride >= width) && (dstStride >= width*2)";
constexpr Rules kWideningSum = {kDspMinPixelsU8, 8, kWideningConditions};
// Differs from the widening sum only in the minimum width, 16 instead of 8, so an image 12 pixels
// wide can meet the DSP condition for the sum but not for the product.
constexpr Rules kWideningProduct = {kDspMinPixelsU8, 16, kWideningConditions};
constexpr Rules kShorts = {kDspMinPixels16, 8,
                           "src1 && src2 && dst && width && height && "
                           "(src1Stride >= width*2) && (src2Stride >= width*2) && (dstStride >= width*2)"};
constexpr Rules kFloats = {kDspMinPixels32, 4,
                           "src1 && src2 && dst && width && height && "
                           "(src1Stride >= width*4) && (src2Stride >= width*4) && (dstStride >= width*4)"};

// The rules come as a runtime argument, while the slot is a template argument. Both sources must
// have the same type In, unlike in `combine`.
template <class Slot, class In, class Out>
void combineUnder(const Rules& rules, const char* entry, const In* src1, uint32_t width, uint32_t height,
                  uint32_t src1Stride, const In* src2, uint32_t src2Stride, Out* dst, uint32_t dstStride) {
  const bool src1Valid = acceptImage(src1, width, height, src1Stride);
  const bool src2Valid = acceptImage(src2, width, height, src2Stride);
  const bool dstValid = acceptImage(dst, width, height, dstStride);
  // Shared by the DSP and GPU conditions. All three strides must be multiples of 8, so that every
  // row keeps the 8-byte alignment of the first; a single stride of 1284 (160 * 8 + 4) rules out
  // both.
  const bool wholeWords = multipleOf<8>(src1Stride, src2Stride, dstStride);
  Call<Slot> call(entry);
  // All parts must hold together: enough pixels in total does not make up for rows narrower than
  // `dspMinWidth`. Missing the condition is no error, as the arguments are still passed on below.
  call.dspNeeds(wholeWords && aligned<8>(src1, src2, dst) && width * height >= rules.dspMinPixels &&
                width >= rules.dspMinWidth);
  // The GPU asks for stricter pointers, 16 bytes instead of 8, but sets no minimum size. A buffer
  // starting 8 bytes past a 16-byte boundary can meet the DSP condition and not this one.
  call.gpuNeeds(wholeWords && aligned<16>(src1, src2, dst));
  call.trace();
  // There is no status to return, so bad images are handled by the requirement and not by an error
  // code. It stands after the trace and before the call.
  ORX_REQUIRE_AS(rules.conditions, src1Valid && src2Valid && dstValid);
  call(src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

}  // namespace

// ---- Sums and differences ----

orxStatus orxAddu8(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const uint8_t* src2,
                   uint32_t src2Stride, orxOverflowPolicy policy, uint8_t* dst, uint32_t dstStride) {
  return combine<slot::Addu8>(__func__, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride, policy);
}

void orxAddu8u16(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const uint8_t* src2,
                 uint32_t src2Stride, uint16_t* dst, uint32_t dstStride) {
  // Two bytes add up to at most 255 + 255 = 510, which fits uint16_t, and accordingly there is no
  // overflow policy to pass.
  combineUnder<slot::Addu8u16>(kWideningSum, __func__, src1, width, height, src1Stride, src2, src2Stride, dst,
                               dstStride);
}

void orxAdds16(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const int16_t* src2,
               uint32_t src2Stride, int16_t* dst, uint32_t dstStride) {
  // Takes no overflow policy; `orxAdds16_v2` has its own slot, accepts one and returns a status.
  // The two also treat bad arguments differently, so they are not interchangeable.
  combineUnder<slot::Adds16>(kShorts, __func__, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

orxStatus orxAdds16_v2(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const int16_t* src2,
                       uint32_t src2Stride, orxOverflowPolicy policy, int16_t* dst, uint32_t dstStride) {
  return combine<slot::Adds16_v2>(__func__, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride, policy);
}

orxStatus orxAddu16u8u16(const uint16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                         const uint8_t* src2, uint32_t src2Stride, orxOverflowPolicy policy, uint16_t* dst,
                         uint32_t dstStride) {
  // The sources differ in element size, so for the same width a row of `src1` takes twice the
  // bytes of a row of `src2`. Swapping them would deduce other types for `combine`.
  return combine<slot::Addu16u8u16>(__func__, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride,
                                    policy);
}

void orxAddf32(const float* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const float* src2,
               uint32_t src2Stride, float* dst, uint32_t dstStride) {
  combineUnder<slot::Addf32>(kFloats, __func__, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

orxStatus orxSubtractu8(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const uint8_t* src2,
                        uint32_t src2Stride, orxOverflowPolicy policy, uint8_t* dst, uint32_t dstStride) {
  return combine<slot::Subtractu8>(__func__, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride, policy);
}

orxStatus orxSubtracts16(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const int16_t* src2,
                         uint32_t src2Stride, orxOverflowPolicy policy, int16_t* dst, uint32_t dstStride) {
  return combine<slot::Subtracts16>(__func__, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride,
                                    policy);
}

orxStatus orxSubtractu8s16(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                           const uint8_t* src2, uint32_t src2Stride, int16_t* dst, uint32_t dstStride) {
  // A difference of two bytes lies between -255 and 255, which int16_t holds, so no policy is
  // among the arguments and the options pack is empty.
  return combine<slot::Subtractu8s16>(__func__, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

orxStatus orxAddWeightedu8(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                           const uint8_t* src2, uint32_t src2Stride, float alpha, float beta, uint8_t* dst,
                           uint32_t dstStride) {
  // `alpha` and `beta` are passed after `dstStride` but reach the implementation before `dst`.
  // Both are floats, so only their order tells them apart.
  return combine<slot::AddWeightedu8>(__func__, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride,
                                      alpha, beta);
}

orxStatus orxAddSquaredu8u16(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                             const uint16_t* src2, uint32_t src2Stride, int8_t shift, uint16_t* dst,
                             uint32_t dstStride) {
  return combine<slot::AddSquaredu8u16>(__func__, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride,
                                        shift);
}

// ---- Products ----

orxStatus orxElementMultiplyu8(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                               const uint8_t* src2, uint32_t src2Stride, int8_t shift, orxOverflowPolicy policy,
                               uint8_t* dst, uint32_t dstStride) {
  // `shift` must come before `policy`, because the pack keeps its order when it is forwarded.
  return combine<slot::ElementMultiplyu8>(__func__, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride,
                                          shift, policy);
}

orxStatus orxElementMultiplyu8s16(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                  const uint8_t* src2, uint32_t src2Stride, int8_t shift, orxOverflowPolicy policy,
                                  int16_t* dst, uint32_t dstStride) {
  return combine<slot::ElementMultiplyu8s16>(__func__, src1, width, height, src1Stride, src2, src2Stride, dst,
                                             dstStride, shift, policy);
}

orxStatus orxElementMultiplys16(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                                const int16_t* src2, uint32_t src2Stride, int8_t shift, orxOverflowPolicy policy,
                                int16_t* dst, uint32_t dstStride) {
  return combine<slot::ElementMultiplys16>(__func__, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride,
                                           shift, policy);
}

void orxElementMultiplyu8u16(const uint8_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                             const uint8_t* src2, uint32_t src2Stride, uint16_t* dst, uint32_t dstStride) {
  // The largest product of two bytes, 255 * 255 = 65025, still fits uint16_t, and this entry has
  // neither a shift nor a policy.
  combineUnder<slot::ElementMultiplyu8u16>(kWideningProduct, __func__, src1, width, height, src1Stride, src2,
                                           src2Stride, dst, dstStride);
}

void orxElementMultiplyf32(const float* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const float* src2,
                           uint32_t src2Stride, float* dst, uint32_t dstStride) {
  combineUnder<slot::ElementMultiplyf32>(kFloats, __func__, src1, width, height, src1Stride, src2, src2Stride, dst,
                                         dstStride);
}

// ---- With a scalar ----

orxStatus orxAddScalars16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int16_t scalar,
                          int16_t* dst, uint32_t dstStride) {
  return applyScalar<slot::AddScalars16>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride, scalar);
}

orxStatus orxAddScalarf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, float scalar,
                          float* dst, uint32_t dstStride) {
  return applyScalar<slot::AddScalarf32>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride, scalar);
}

orxStatus orxMultiplyScalars16(const int16_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               int8_t scalar, int8_t shift, int16_t* dst, uint32_t dstStride) {
  // Scalar and shift are both int8_t, so exchanging them would go unnoticed by the compiler. The
  // scalar is narrower than the int16_t pixels it applies to.
  return applyScalar<slot::MultiplyScalars16>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride, scalar,
                                              shift);
}

orxStatus orxMultiplyScalarf32(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                               float scalar, float* dst, uint32_t dstStride) {
  return applyScalar<slot::MultiplyScalarf32>(__func__, src, srcWidth, srcHeight, srcStride, dst, dstStride, scalar);
}

// ---- Magnitude and phase ----

orxStatus orxMagnitudes16(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                          const int16_t* src2, uint32_t src2Stride, int16_t* dst, uint32_t dstStride) {
  return combine<slot::Magnitudes16>(__func__, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}

orxStatus orxPhases16(const int16_t* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const int16_t* src2,
                      uint32_t src2Stride, uint8_t* dst, uint32_t dstStride) {
  // The sources are 16-bit and the destination is 8-bit, so a destination row needs only half the
  // bytes of a source row.
  return combine<slot::Phases16>(__func__, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
}
