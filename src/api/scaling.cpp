/*
 * Public entries that resize 8-bit and float images by fixed ratios, by whole boxes or to any
 * size. Each fixes its strides, builds a Call, states its column rules, traces, checks and
 * invokes; three entries log an error and leave before the rules and the trace if the sizes do not
 * divide. Images bundles the arguments of the entries with a destination size, so that rules,
 * checks and the final call read the same values. Some entries replace a stride of 0 with the row
 * length, while others only check it as if replaced and hand the 0 on. Failures show as an
 * assertion, -1 or ORVIX_BAD_ARGUMENT, depending on the entry.
 */
#include "catalogue/scaling.h"

#include "cpu/scaling/m_to_n.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

// The assertion text of both entries for byte pairs.
constexpr char kPairConditions[] =
    "src && dst && srcWidth && srcHeight && dstWidth && dstHeight && (srcStride==0 || srcStride >=srcWidth*2) && "
    "(dstStride == 0 || dstStride >= dstWidth*2)";

// For the entries that pass a stride of 0 on to their body.
bool holdsRow(uint32_t stride, uint64_t bytes) {
  // The stride is a copy, so the default serves this test only and the caller's 0 stays as it is.
  // For a row of 640 bytes, 0 and 640 pass and 600 fails.
  defaultStride(stride, bytes);
  return stride >= bytes;
}

// Written without size + 1, which would wrap to 0 for the largest uint32_t. 5 gives 3 and 4 gives
// 2.
uint32_t halfRoundedUp(uint32_t size) { return size - size / 2; }

// Only 0 is a multiple of 0.
bool divides(uint32_t divisor, uint32_t value) { return divisor ? value % divisor == 0 : value == 0; }

// The longest run of source pixels that a side of `dstSize` boxes can cover.
uint64_t boxReach(uint32_t dstSize) { return uint64_t{dstSize} * scaling::kLargestBox; }

// The strided arguments of the entries that take a destination size.
struct Images {
  // The entries fill this structure by position, so the order of the fields must stay that of
  // their parameter lists.
  const uint8_t* src;
  uint32_t srcWidth, srcHeight, srcStride;
  uint8_t* dst;
  uint32_t dstWidth, dstHeight, dstStride;

  // Widths count pixels and strides count bytes: with 2 channels a width of 640 needs a stride of
  // at least 1280, or 0. This tests the presence of both images and their row lengths, not how the
  // two sizes relate.
  bool valid(uint32_t channels = 1) const {
    return src && dst && srcWidth && srcHeight && dstWidth && dstHeight &&
           holdsRow(srcStride, rowBytes<uint8_t>(srcWidth, channels)) &&
           holdsRow(dstStride, rowBytes<uint8_t>(dstWidth, channels));
  }
  // Equal sizes count as shrinking, so a plain 1:1 copy is allowed.
  bool shrinks() const { return dstWidth <= srcWidth && dstHeight <= srcHeight; }
  bool suitGpu() const { return aligned<16>(src, dst) && multipleOf<8>(srcStride, dstStride); }
  // Kept apart from suitDsp for orxScaleDownu8_v2, which has a pixel count rule of its own.
  bool alignedForDsp() const { return aligned<8>(src, dst) && multipleOf<8>(srcStride, dstStride); }
  bool suitDsp() const { return srcWidth * srcHeight >= kDspMinPixelsU8 && alignedForDsp(); }

  // Works on a copy and assumes one byte per pixel. The entries for byte pairs must not use it: it
  // would set 640 where their row takes 1280.
  Images withDefaultStrides() const {
    Images images = *this;
    defaultStride(images.srcStride, srcWidth);
    defaultStride(images.dstStride, dstWidth);
    return images;
  }

  // Keeps the argument order in one place; extra arguments such as the interpolation follow the
  // strides. The return type is deduced, so this also works for slots that return nothing.
  auto passTo(const auto& call, auto... more) const {
    return call(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, more...);
  }
};

// The trace, checks and call of the entries that shrink by 2 or by 4.
template <uint32_t kFactor>
int32_t shrinkBy(const auto& call, const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                 uint8_t* dst, uint32_t dstStride) {
  // The column rules have to be stated by the entry before it comes here, since this traces and
  // then calls.
  call.trace();
  // Both sides must be multiples of the factor, which makes the division below exact: 640 by 4
  // needs a destination stride of at least 160, while a width of 642 is refused.
  if (!src || !dst || !width || !height || !multipleOf<kFactor>(width, height)) return -1;
  // A stride of 0 would fail here for any width that gives a nonempty row, so the strided entries
  // fill in their defaults first.
  if (srcStride < width || dstStride < width / kFactor) return -1;
  return call(src, width, height, srcStride, dst, dstStride);
}

}  // namespace

// ---- Fixed ratios ----

int32_t orxScaleDownBy2u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst) {
  Call<slot::ScaleDownBy2u8> call(__func__);
  // The width is the source stride here. A multiple of 8 also makes the destination stride, half
  // of it, a multiple of 4, which matches the rule of the strided form.
  call.dspNeeds(srcWidth % 8 == 0 && srcWidth * srcHeight >= kDspMinPixelsU8 && aligned<4>(src, dst));
  call.gpuNeeds(aligned<16>(src, dst));
  return shrinkBy<2>(call, src, srcWidth, srcHeight, srcWidth, dst, srcWidth / 2);
}

int32_t orxScaleDownBy2u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride) {
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, srcWidth / 2);
  Call<slot::ScaleDownBy2u8> call(__func__);
  // The width itself need not be a multiple of 8 here, only the source stride: 636 pixels in rows
  // of 640 bytes pass that part.
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8 && srcStride % 8 == 0 && dstStride % 4 == 0 &&
                aligned<4>(src, dst));
  // The strides are compared with the rows already in the rule, because the full check runs only
  // later, in shrinkBy.
  call.gpuNeeds(aligned<16>(src, dst) && srcStride >= srcWidth && dstStride >= srcWidth / 2 &&
                multipleOf<8>(srcWidth, srcStride, dstStride));
  return shrinkBy<2>(call, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

int32_t orxScaleDownBy4u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst) {
  Call<slot::ScaleDownBy4u8> call(__func__);
  // The address rule is stricter than when halving: 8 bytes instead of 4 for both images.
  call.dspNeeds(srcWidth % 8 == 0 && srcWidth * srcHeight >= kDspMinPixelsU8 && aligned<8>(src, dst));
  call.gpuNeeds(aligned<16>(src, dst));
  return shrinkBy<4>(call, src, srcWidth, srcHeight, srcWidth, dst, srcWidth / 4);
}

int32_t orxScaleDownBy4u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstStride) {
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, srcWidth / 4);
  Call<slot::ScaleDownBy4u8> call(__func__);
  // The destination stride must be a multiple of 8 of its own. A packed row of 240 pixels gives 60
  // bytes and misses that, though it meets the width rule of the packed form.
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8 && multipleOf<8>(srcStride, dstStride) && aligned<8>(src, dst));
  call.gpuNeeds(aligned<16>(src, dst) && srcStride >= srcWidth && dstStride >= srcWidth / 4 &&
                multipleOf<8>(srcWidth, srcStride, dstStride));
  return shrinkBy<4>(call, src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

int32_t orxScaleDown3To2u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  Call<slot::ScaleDown3To2u8> call(__func__);
  // Uses the stride as given. A stride of 0 makes the product 0, so such a call stays below any
  // positive minimum.
  call.dspNeeds(srcStride * srcHeight >= kDspMinPixelsU8 && srcStride % 8 == 0 && dstStride % 2 == 0 &&
                aligned<8>(src, dst));
  call.gpuNeeds(aligned<16>(src, dst));
  call.trace();
  if (!src || !dst || !srcWidth || !srcHeight) return -1;
  // The division comes first, so only whole groups of three columns count: a width of 100 gives 33
  // * 2 = 66 bytes, and the last column adds nothing. The strides then go on unchanged, including
  // 0.
  if (!holdsRow(srcStride, srcWidth) || !holdsRow(dstStride, srcWidth / 3 * 2)) return -1;
  return call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// ---- Gaussian halving and doubling ----

void orxScaleDownBy2Gaussian5x5u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  Call<slot::ScaleDownBy2Gaussian5x5u8> call(__func__);
  // Odd sizes leave through the error log, before any rule or trace. 0 is even, so an empty image
  // gets past this line and is caught by the requirement below.
  if (!multipleOf<2>(width, height)) return call.logError();
  call.dspNeeds(width % 4 == 0 && height >= 5 && width * height >= kDspMinPixelsU8 && aligned<4>(src));
  call.gpuNeeds(aligned<16>(src, dst));
  call.trace();
  // The text repeats the evenness conditions although only the rest is tested, as odd sizes cannot
  // get this far.
  ORX_REQUIRE_AS("src && dst && width && height && ((width & 1) == 0 ) && ((height & 1) == 0)",
                 src && dst && width && height);
  call(src, width, height, dst);
}

void orxScaleDownBy2Gaussian5x5u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstStride) {
  defaultStride(srcStride, srcWidth);
  // An odd width keeps its last column: 641 pixels become 321, so the default is rounded up.
  defaultStride(dstStride, halfRoundedUp(srcWidth));
  Call<slot::ScaleDownBy2Gaussian5x5u8_v2> call(__func__);
  // The kernel is five rows high, and images with fewer rows are kept off the DSP.
  call.dspNeeds(multipleOf<4>(srcWidth, srcStride) && srcHeight >= 5 && srcWidth * srcHeight >= kDspMinPixelsU8 &&
                aligned<4>(src));
  // Odd heights are accepted by this entry but not sent to the GPU.
  call.gpuNeeds(aligned<16>(src, dst) && srcStride >= srcWidth && dstStride >= srcWidth / 2 && srcHeight % 2 == 0 &&
                multipleOf<8>(srcStride, dstStride));
  call.trace();
  // The test wants the rounded-up half: for a width of 641 a destination stride of 320 is refused
  // and 321 passes.
  ORX_REQUIRE_AS("src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstStride >= srcWidth/2)",
                 src && dst && srcWidth && srcHeight && srcStride >= srcWidth && dstStride >= halfRoundedUp(srcWidth));
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxScaleDownBy2Gaussian5x5f32(const float* srcImg, uint32_t width, uint32_t height, float* dst) {
  Call<slot::ScaleDownBy2Gaussian5x5f32> call(__func__);
  // A single rule stands for the accelerators here, instead of one each for DSP and GPU.
  call.acceleratorNeeds(srcImg && aligned<16>(srcImg) && width % 8 == 0 && height % 2 == 0);
  call.trace();
  // Odd sizes fail the assertion here, whereas the packed 8-bit entry logs an error for them. dst
  // is tested too, though the text does not name it.
  ORX_REQUIRE_AS("srcImg && width && height && ((width & 1) == 0 ) && ((height & 1) == 0)",
                 srcImg && dst && width && height && multipleOf<2>(width, height));
  call(srcImg, width, height, dst);
}

void orxScaleDownBy2Gaussian5x5f32_v2(const float* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                      float* dst, uint32_t dstStride) {
  // Rows are in bytes: 640 floats take 2560, and half as many take 1280. Halving the byte count
  // yields whole floats only for an even width, which the requirement below ensures.
  const uint64_t srcRow = rowBytes<float>(srcWidth), dstRow = srcRow / 2;
  defaultStride(srcStride, srcRow);
  defaultStride(dstStride, dstRow);
  Call<slot::ScaleDownBy2Gaussian5x5f32_v2> call(__func__);
  call.acceleratorNeeds(src && aligned<16>(src) && multipleOf<8>(srcStride, dstStride) && srcHeight % 2 == 0);
  call.trace();
  ORX_REQUIRE_AS(
      "src && dst && srcWidth && srcHeight && ((srcWidth & 1) == 0 ) && ((srcHeight & 1) == 0) && "
      "(srcStride >= srcWidth*4) && (dstStride >= srcWidth*2)",
      src && dst && srcWidth && srcHeight && multipleOf<2>(srcWidth, srcHeight) && srcStride >= srcRow &&
          dstStride >= dstRow);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

orxStatus orxScaleDownBy2Gaussian3x3u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                       uint8_t* dst, uint32_t dstStride) {
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, halfRoundedUp(srcWidth));
  Call<slot::ScaleDownBy2Gaussian3x3u8> call(__func__);
  call.trace();
  // At least one full 3x3 window must fit. Odd sizes are allowed: the smallest width, 3, needs a
  // destination stride of 2.
  if (!src || !dst || srcWidth < 3 || srcHeight < 3 || srcStride < srcWidth || dstStride < halfRoundedUp(srcWidth)) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxScaleUpBy2Gaussian5x5u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  // Doubled in 64 bits, so that a width of 0x80000000 does not wrap to 0 before packedStride sees
  // it.
  const uint32_t dstStride = packedStride(uint64_t{width} * 2);
  Call<slot::ScaleUpBy2Gaussian5x5u8> call(__func__);
  call.dspNeeds(width % 8 == 0 && width * height >= kDspMinPixelsU8 && aligned<4>(src) && aligned<8>(dst));
  call.gpuNeeds(width % 2 == 0);
  call.trace();
  // dstStride is tested where the text says width, so the call goes on only with a nonzero
  // destination row.
  ORX_REQUIRE_AS("src && dst && width && height", src && dst && dstStride && height);
  call(src, width, height, width, dst, dstStride);
}

void orxScaleUpBy2Gaussian5x5u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstStride) {
  // Kept in 64 bits for the comparison below: a width of 0x80000000 needs 4294967296 bytes, which
  // no 32-bit stride reaches, so it is refused instead of wrapping to 0.
  const uint64_t dstRow = uint64_t{srcWidth} * 2;
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, dstRow);
  Call<slot::ScaleUpBy2Gaussian5x5u8> call(__func__);
  call.dspNeeds(multipleOf<8>(srcWidth, dstStride) && srcStride % 4 == 0 && srcWidth * srcHeight >= kDspMinPixelsU8 &&
                aligned<4>(src) && aligned<8>(dst));
  call.gpuNeeds(srcWidth % 2 == 0);
  call.trace();
  ORX_REQUIRE_AS("src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstStride >= srcWidth*2)",
                 src && dst && srcWidth && srcHeight && srcStride >= srcWidth && dstStride >= dstRow);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// ---- Box means ----

void orxScaleDownu8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst, uint32_t dstWidth,
                    uint32_t dstHeight) {
  Call<slot::ScaleDownu8_v2> call(__func__);
  // Each destination pixel is the mean of a whole box, so the sizes must divide: 640 to 160 gives
  // boxes 4 wide, but 640 to 150 leaves 40 and is logged as an error. A destination of 0 with a
  // nonempty source also ends here, without a division by zero.
  if (!divides(dstWidth, width) || !divides(dstHeight, height)) return call.logError();
  call.dspNeeds(width * height >= kDspMinPixelsU8 && aligned<8>(src, dst));
  call.gpuNeeds(width % 8 == 0 && aligned<16>(src, dst));
  call.trace();
  ORX_REQUIRE(src && dst && width && height && dstWidth && dstHeight && width >= dstWidth && height >= dstHeight);
  // Packed images use the strided slot, with the widths as strides.
  call(src, width, height, width, dst, dstWidth, dstHeight, dstWidth);
}

void orxScaleDownu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                       uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  const auto images =
      Images{src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride}.withDefaultStrides();
  Call<slot::ScaleDownu8_v2> call(__func__);
  if (!divides(dstWidth, srcWidth) || !divides(dstHeight, srcHeight)) return call.logError();
  // Counts the stride times the height, padding included, and relies on the default having
  // replaced a stride of 0.
  call.dspNeeds(images.srcStride * srcHeight >= kDspMinPixelsU8 && images.alignedForDsp());
  call.gpuNeeds(images.suitGpu() && images.srcStride >= srcWidth && images.dstStride >= dstWidth && srcWidth % 8 == 0);
  call.trace();
  ORX_REQUIRE_AS(
      "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && dstWidth && dstHeight && "
      "(dstStride >= dstWidth) && srcWidth >= dstWidth && srcHeight >= dstHeight",
      images.valid() && images.shrinks());
  images.passTo(call);
}

void orxScaleDownMNu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                      uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  const auto images =
      Images{src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride}.withDefaultStrides();
  Call<slot::ScaleDownMNu8> call(__func__);
  call.dspNeeds(images.suitDsp());
  call.gpuNeeds(images.suitGpu());
  call.trace();
  // boxReach multiplies in 64 bits, so a large destination cannot wrap and seem too small. The
  // comparison is strict: a ratio exactly at the largest box is refused here, whereas the entry
  // for byte pairs accepts it. Enlarging is refused too, though the text does not say so.
  ORX_REQUIRE_AS(
      "src && dst && srcWidth && srcHeight && dstWidth && dstHeight && (srcStride==0 || srcStride >=srcWidth) && "
      "(dstStride == 0 || dstStride >= dstWidth) && dstWidth * 20 > srcWidth && dstHeight * 20 > srcHeight",
      images.valid() && images.shrinks() && boxReach(dstWidth) > srcWidth && boxReach(dstHeight) > srcHeight);
  images.passTo(call);
}

void orxScaleDownMNInterleaveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  // Holds the strides as given, because the default of Images counts one byte per pixel; valid(2)
  // below judges a 0 by the row of pairs.
  const Images images{src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride};
  Call<slot::ScaleDownMNInterleaveu8> call(__func__);
  call.dspNeeds(images.suitDsp() && 20 * dstWidth >= srcWidth && 20 * dstHeight >= srcHeight);
  call.gpuNeeds(images.suitGpu());
  call.trace();
  ORX_REQUIRE_AS(kPairConditions, images.valid(2) && images.shrinks() && boxReach(dstWidth) >= srcWidth &&
                                      boxReach(dstHeight) >= srcHeight);
  images.passTo(call);
}

// ---- Any size ----

int32_t orxScaleDownNNu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                         uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  const Images images{src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride};
  Call<slot::ScaleDownNNu8> call(__func__);
  call.dspNeeds(srcStride * srcHeight >= kDspMinPixelsU8);
  call.gpuNeeds(aligned<16>(src, dst));
  call.trace();
  // The requested size may be larger or smaller than the source. A stride of 0 passes valid() and
  // reaches the slot as 0.
  return images.valid() ? images.passTo(call) : -1;
}

void orxScaleDownBLu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                      uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  const auto images =
      Images{src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride}.withDefaultStrides();
  Call<slot::ScaleDownBLu8> call(__func__);
  // Both images must reach the minimum pixel count, so a large source reduced to a thumbnail may
  // stay off the DSP.
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8 && dstWidth * dstHeight >= kDspMinPixelsU8);
  call.gpuNeeds(images.suitGpu());
  call.trace();
  ORX_REQUIRE_AS(
      "src && srcWidth && srcHeight && (srcStride >= srcWidth) && dst && dstWidth && dstHeight && "
      "(dstStride >= dstWidth)",
      images.valid());
  images.passTo(call);
}

void orxScaleUpPolyu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                      uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  const Images images{src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride};
  Call<slot::ScaleUpPolyu8> call(__func__);
  // These limits decide only about the DSP: sizes that shrink are still accepted by the check
  // below. The DSP also takes at most 254 times the source width, so a source 8 wide may grow to
  // 2032 but not to 2040.
  call.dspNeeds(images.suitDsp() && srcWidth <= dstWidth && srcHeight <= dstHeight && 254 * srcWidth >= dstWidth &&
                multipleOf<8>(srcWidth, dstWidth));
  call.gpuNeeds(images.suitGpu());
  call.trace();
  ORX_REQUIRE_AS(
      "src && dst && srcWidth && srcHeight && (srcStride == 0 || srcStride >= srcWidth) && dstWidth && dstHeight && "
      "(dstStride == 0 || dstStride >= dstWidth)",
      images.valid());
  images.passTo(call);
}

void orxScaleUpPolyInterleaveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride) {
  const Images images{src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride};
  Call<slot::ScaleUpPolyInterleaveu8> call(__func__);
  call.dspNeeds(images.suitDsp());
  call.gpuNeeds(images.suitGpu());
  call.trace();
  // Two channels double the row length that each nonzero stride must cover. The relation between
  // the two sizes is left open.
  ORX_REQUIRE_AS(kPairConditions, images.valid(2));
  images.passTo(call);
}

orxStatus orxScaleu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                     uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, orxInterpolationType interpolation) {
  const auto images =
      Images{src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride}.withDefaultStrides();
  Call<slot::Scaleu8> call(__func__);
  call.trace();
  // Images tests the sizes and strides only; the interpolation goes on to the slot as the caller
  // gave it.
  if (!images.valid()) return ORVIX_BAD_ARGUMENT;
  return images.passTo(call, interpolation);
}

orxStatus orxScaleu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                        uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, orxInterpolationType interpolation,
                        orxBorderType borderType, uint8_t borderValue) {
  const auto images =
      Images{src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride}.withDefaultStrides();
  Call<slot::Scaleu8_v2> call(__func__);
  call.trace();
  // borderValue needs no test, as every uint8_t is a possible pixel value, but the border type
  // must be one of the known ones.
  if (!images.valid() || !isBorderType(borderType)) return ORVIX_BAD_ARGUMENT;
  return images.passTo(call, interpolation, borderType, borderValue);
}
