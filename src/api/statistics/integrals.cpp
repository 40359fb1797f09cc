/*
 * Checks the arguments of the calls that build integral images, or compare them, and forwards them
 * to their slots. Entries first settle strides that were left to default, then state what the DSP
 * and GPU need, trace the call, test the arguments and only then call the slot. Older entries have
 * no stride parameters and pass the width as the source stride, often to the same slot as their
 * strided version. Strides are in bytes, and many outputs have one element more per row than the
 * image has columns, which the row helpers account for. The two YCbCr entries share one set of
 * default strides, so that integrals written by one can be read by the other.
 */
#include "catalogue/statistics.h"
#include "dispatch/call.h"
#include "support/selection.h"

using namespace orx;

namespace {

// The bytes of one row of a bordered integral.
constexpr uint64_t borderedRowBytes(uint32_t width) { return rowBytes<uint32_t>(width) + sizeof(uint32_t); }

// The default rows of the YCbCr integrals are longer than they need be.
constexpr uint64_t paddedRowBytes(uint32_t width) { return rowBytes<uint32_t>(width) + 8 * sizeof(uint32_t); }

// The GPU takes only images whose sum stays below 2^32 - 1.
constexpr bool sumFits32Bits(uint32_t width, uint32_t height) { return uint64_t{width} * height < UINT32_MAX / 255; }

// The words that go with isPatchOf; a change to one needs the same change in the other.
constexpr char kPatchConditions[] =
    "patchH && patchX >= 0 && patchY >= 0 && (patchX + patchW <= srcWidth) && (patchY + patchH <= srcHeight)";

// Only patchH gets a non-zero test of its own here. A patch may touch the right or bottom edge: in
// an image 100 wide, a patch 12 wide fits at patchX 88, since 88 + 12 = 100, but not at 89.
constexpr bool isPatchOf(uint32_t width, uint32_t height, int32_t x, int32_t y, uint32_t patchW, uint32_t patchH) {
  return patchH && rectangleInside(x, y, patchW, patchH, width, height);
}

// The first generation of the 12 x 12 and 18 x 18 entries.
template <class Slot, uint32_t kSide>
void integrateSquare(const char* entry, const char* conditions, const uint8_t* src, uint32_t width, uint32_t height,
                     int32_t patchX, int32_t patchY, uint32_t* sums, uint32_t* squares) {
  // The side length is not passed to the slot, because each slot stands for one size. kSide serves
  // only to check that the patch lies inside the image.
  Call<Slot> call(entry);
  call.dspNeeds(width * height >= kDspMinPixelsU8);
  call.gpuNeeds(aligned<16>(src) && width % 8 == 0);
  call.trace();
  ORX_REQUIRE_AS(conditions, src && sums && squares && width && height);
  ORX_REQUIRE_AS(kPatchConditions, isPatchOf(width, height, patchX, patchY, kSide, kSide));
  // The third number is the source stride, which equals the width because these entries take
  // packed images.
  call(src, width, height, width, patchX, patchY, sums, squares);
}

// Their strided generation, after the DSP's rule.
template <uint32_t kSide, class Slot>
void integrateStridedSquare(Call<Slot>& call, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                            uint32_t srcStride, int32_t patchX, int32_t patchY, uint32_t* intgrlImgOut,
                            uint32_t* intgrlSqrdImgOut) {
  // The caller has already stated its DSP rule on this call, and that rule uses only width and
  // height, so it does not depend on the stride settled here. The stride is a by-value copy, so
  // the caller's own variable keeps its old value.
  defaultStride(srcStride, srcWidth);
  // The width itself must be a multiple of 8 as well as the stride, so a 100-column image fails
  // this rule even with a stride of 104.
  call.gpuNeeds(srcStride >= srcWidth && aligned<16>(src) && multipleOf<8>(srcStride, srcWidth));
  call.trace();
  ORX_REQUIRE(src && intgrlImgOut && intgrlSqrdImgOut && srcWidth && srcHeight && (srcStride >= srcWidth));
  ORX_REQUIRE_AS(kPatchConditions, isPatchOf(srcWidth, srcHeight, patchX, patchY, kSide, kSide));
  call(src, srcWidth, srcHeight, srcStride, patchX, patchY, intgrlImgOut, intgrlSqrdImgOut);
}

// The strides of a frame's three integrals.
struct IntegralStrides {
  // Byte strides of the luma integral and the two chroma integrals. Chroma has half the columns,
  // rounded down, so a width of 641 counts 320 chroma columns.
  uint32_t y, cb, cr;

  // Returns a settled copy and leaves the original as the caller gave it, so later code must use
  // the result. For a width of 640 the defaults are 640 * 4 + 32 = 2592 bytes for y and 320 * 4 +
  // 32 = 1312 for cb and cr. Both are multiples of 8, which the bare minimum rows of 2564 and 1284
  // bytes are not.
  IntegralStrides withDefaults(uint32_t width) const {
    IntegralStrides strides = *this;
    defaultStride(strides.y, paddedRowBytes(width));
    defaultStride(strides.cb, paddedRowBytes(width / 2));
    defaultStride(strides.cr, paddedRowBytes(width / 2));
    return strides;
  }
  // The least that a row with its extra element needs: for a width of 640, 2564 bytes in y and
  // 1284 in cb and cr. The defaults from withDefaults are 28 bytes longer and therefore pass.
  bool holdRows(uint32_t width) const {
    return y >= borderedRowBytes(width) && cb >= borderedRowBytes(width / 2) && cr >= borderedRowBytes(width / 2);
  }
  // Bounds the strides more loosely than holdRows, so passing it does not replace that check; the
  // entries test holdRows as part of their requirement.
  bool suitGpu(uint32_t width) const {
    return width % 16 == 0 && multipleOf<8>(y, cb, cr) && y >= width * 4 && cb >= width / 16 && cr >= width / 16;
  }
};

}  // namespace

// ---- Whole images ----

void orxIntegrateImageu8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t* dst) {
  // The caller cannot choose this stride, so its buffer must have rows of exactly width + 1
  // elements: 2564 bytes for a width of 640.
  const uint32_t dstStride = packedStride(borderedRowBytes(width));
  Call<slot::IntegrateImageu8> call(__func__);
  call.dspNeeds(width * height >= kDspMinPixelsU8 && aligned<4>(dst));
  // The size limit is 4294967295 / 255 = 16843009 pixels, exclusive. A 4096 x 4096 image has
  // 16777216 and fits, while 4608 x 4096 has 18874368 and does not. The product is taken in 64
  // bits, since 65536 x 65536 would wrap to 0 in 32 bits and seem to fit.
  call.gpuNeeds(aligned<16>(src, dst) && width % 8 == 0 && sumFits32Bits(width, height));
  call.trace();
  // A dstStride of zero is refused as well, although the caller never passed one and the text does
  // not list it.
  ORX_REQUIRE_AS("src && dst && width && height", src && dst && width && height && dstStride);
  call(src, width, height, width, dst, dstStride);
}

void orxIntegrateImageu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            uint32_t* dst, uint32_t dstStride) {
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, borderedRowBytes(srcWidth));
  // Worked out once after the defaults are in place, then used by both the GPU rule and the
  // requirement, so the two cannot drift apart.
  const bool stridesHoldRows = srcStride >= srcWidth && dstStride >= borderedRowBytes(srcWidth);
  Call<slot::IntegrateImageu8> call(__func__);
  // Both strides must be multiples of 8. The tight default for 640 columns is 2564 bytes, which is
  // not, so a caller who wants this rule to hold passes a longer dstStride, such as 2568.
  call.dspNeeds(srcStride * srcHeight >= kDspMinPixelsU8 && multipleOf<8>(srcStride, dstStride) && aligned<8>(dst));
  call.gpuNeeds(aligned<16>(src, dst) && stridesHoldRows && multipleOf<8>(srcStride, dstStride) &&
                sumFits32Bits(srcWidth, srcHeight));
  call.trace();
  ORX_REQUIRE_AS(
      "src && dst && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstStride >= (srcWidth+1)*sizeof(uint32_t))",
      src && dst && srcWidth && srcHeight && stridesHoldRows);
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

void orxIntegrateImageu8u64(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            uint32_t* dstIntgrl, uint64_t* dstIntgrlSqrd, uint32_t dstIntgrlStride,
                            uint32_t dstIntgrlSqrdStride) {
  defaultStride(srcStride, srcWidth);
  // These outputs have no extra element: 640 columns need 2560 bytes for the sums and 5120 for the
  // squares. The squares are 64 bits wide because a white pixel adds 255 * 255 = 65025, and 66052
  // of them already exceed 32 bits.
  defaultStride(dstIntgrlStride, rowBytes<uint32_t>(srcWidth));
  defaultStride(dstIntgrlSqrdStride, rowBytes<uint64_t>(srcWidth));
  const bool stridesHoldRows = srcStride >= srcWidth && dstIntgrlStride >= rowBytes<uint32_t>(srcWidth) &&
                               dstIntgrlSqrdStride >= rowBytes<uint64_t>(srcWidth);
  Call<slot::IntegrateImageu8u64> call(__func__);
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8);
  // The rule covers the address of the source but not those of the two outputs; for these only the
  // strides count.
  call.gpuNeeds(stridesHoldRows && aligned<16>(src) && multipleOf<8>(srcStride, dstIntgrlStride, dstIntgrlSqrdStride));
  call.trace();
  ORX_REQUIRE_AS(
      "src && dstIntgrl && dstIntgrlSqrd && srcWidth && srcHeight && (srcStride >= srcWidth) && (dstIntgrlStride>=srcWidth*sizeof(uint32_t)) && (dstIntgrlSqrdStride>=srcWidth*sizeof(uint64_t))",
      src && dstIntgrl && dstIntgrlSqrd && srcWidth && srcHeight && stridesHoldRows);
  call(src, srcWidth, srcHeight, srcStride, dstIntgrl, dstIntgrlSqrd, dstIntgrlStride, dstIntgrlSqrdStride);
}

void orxTiltedIntegralu8s32(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, int32_t* dst,
                            uint32_t dstStride) {
  defaultStride(srcStride, srcWidth);
  // borderedRowBytes is written for uint32_t, but int32_t has the same size, so it holds for these
  // signed rows too.
  defaultStride(dstStride, borderedRowBytes(srcWidth));
  Call<slot::TiltedIntegralu8s32> call(__func__);
  // This entry states a rule for the DSP only and none for the GPU.
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8);
  call.trace();
  ORX_REQUIRE_AS(
      "src && srcWidth && srcHeight && dst && srcStride >= srcWidth && dstStride >= (srcWidth+1)*sizeof(int32_t)",
      src && srcWidth && srcHeight && dst && srcStride >= srcWidth && dstStride >= borderedRowBytes(srcWidth));
  call(src, srcWidth, srcHeight, srcStride, dst, dstStride);
}

// ---- Patches ----

void orxIntegratePatchu8(const uint8_t* src, uint32_t width, uint32_t height, int32_t patchX, int32_t patchY,
                         uint32_t patchW, uint32_t patchH, uint32_t* intgrlImgOut, uint32_t* intgrlSqrdImgOut) {
  Call<slot::IntegratePatchu8> call(__func__);
  // The size test looks at the whole image, not at the patch, so a small patch in a large image
  // can still meet it. The outputs need 8-byte alignment here, which the fixed-size patch entries
  // do not ask for.
  call.dspNeeds(width * height >= kDspMinPixelsU8 && aligned<8>(intgrlImgOut, intgrlSqrdImgOut));
  call.gpuNeeds(aligned<16>(src) && width % 8 == 0);
  call.trace();
  ORX_REQUIRE(src && intgrlImgOut && intgrlSqrdImgOut && width && height);
  ORX_REQUIRE_AS(kPatchConditions, isPatchOf(width, height, patchX, patchY, patchW, patchH));
  call(src, width, height, width, patchX, patchY, patchW, patchH, intgrlImgOut, intgrlSqrdImgOut);
}

void orxIntegratePatchu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                            int32_t patchX, int32_t patchY, uint32_t patchW, uint32_t patchH, uint32_t* intgrlImgOut,
                            uint32_t* intgrlSqrdImgOut) {
  defaultStride(srcStride, srcWidth);
  Call<slot::IntegratePatchu8> call(__func__);
  // Counts the stride instead of the width, so padding at the end of the rows adds to the size.
  // The source address does not enter the DSP rule, only its stride.
  call.dspNeeds(srcStride * srcHeight >= kDspMinPixelsU8 && srcStride % 8 == 0 &&
                aligned<8>(intgrlImgOut, intgrlSqrdImgOut));
  call.gpuNeeds(srcStride >= srcWidth && aligned<16>(src) && srcStride % 8 == 0);
  call.trace();
  ORX_REQUIRE(src && intgrlImgOut && intgrlSqrdImgOut && srcWidth && srcHeight && (srcStride >= srcWidth));
  ORX_REQUIRE_AS(kPatchConditions, isPatchOf(srcWidth, srcHeight, patchX, patchY, patchW, patchH));
  call(src, srcWidth, srcHeight, srcStride, patchX, patchY, patchW, patchH, intgrlImgOut, intgrlSqrdImgOut);
}

orxStatus orxIntegratePatchu8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 int32_t patchX, int32_t patchY, uint32_t patchW, uint32_t patchH,
                                 uint32_t* intgrlImgOut, uint32_t intgrlStride, uint32_t* intgrlSqrdImgOut,
                                 uint32_t intgrlSqrdStride) {
  // The output rows follow the patch, not the image: a patch 12 wide needs (12 + 1) * 4 = 52 bytes
  // a row. The value stays in 64 bits, so the stride checks below compare it without narrowing.
  const uint64_t row = borderedRowBytes(patchW);
  defaultStride(srcStride, srcWidth);
  defaultStride(intgrlStride, row);
  defaultStride(intgrlSqrdStride, row);
  Call<slot::IntegratePatchu8_v3> call(__func__);
  // Tracing comes before the checks, so calls that are then refused are traced as well.
  call.trace();
  if (!src || !intgrlImgOut || !intgrlSqrdImgOut || !srcWidth || !srcHeight) return ORVIX_BAD_ARGUMENT;
  // Must follow the defaults above, or a stride left to default would be refused as too short.
  if (srcStride < srcWidth || intgrlStride < row || intgrlSqrdStride < row) return ORVIX_BAD_ARGUMENT;
  if (!isPatchOf(srcWidth, srcHeight, patchX, patchY, patchW, patchH)) return ORVIX_BAD_ARGUMENT;
  // Unlike the two versions before it, this one uses a slot of its own, takes output strides and
  // returns the slot's status.
  return call(src, srcWidth, srcHeight, srcStride, patchX, patchY, patchW, patchH, intgrlImgOut, intgrlStride,
              intgrlSqrdImgOut, intgrlSqrdStride);
}

void orxIntegratePatch12x12u8(const uint8_t* src, uint32_t width, uint32_t height, int32_t patchX, int32_t patchY,
                              uint32_t* intgrlImgOut, uint32_t* intgrlSqrdImgOut) {
  integrateSquare<slot::IntegratePatch12x12u8, 12>(__func__,
                                                   "src && intgrlImgOut && intgrlSqrdImgOut && srcWidth && srcHeight",
                                                   src, width, height, patchX, patchY, intgrlImgOut, intgrlSqrdImgOut);
}

void orxIntegratePatch12x12u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 int32_t patchX, int32_t patchY, uint32_t* intgrlImgOut, uint32_t* intgrlSqrdImgOut) {
  Call<slot::IntegratePatch12x12u8> call(__func__);
  // The DSP rule is stated here because it is the part in which the two strided square entries
  // differ; the helper does the rest, including the call.
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8);
  integrateStridedSquare<12>(call, src, srcWidth, srcHeight, srcStride, patchX, patchY, intgrlImgOut, intgrlSqrdImgOut);
}

void orxIntegratePatch18x18u8(const uint8_t* src, uint32_t width, uint32_t height, int32_t patchX, int32_t patchY,
                              uint32_t* intgrlImgOut, uint32_t* intgrlSqrdImgOut) {
  integrateSquare<slot::IntegratePatch18x18u8, 18>(__func__,
                                                   "src && intgrlImgOut && intgrlSqrdImgOut && width && height", src,
                                                   width, height, patchX, patchY, intgrlImgOut, intgrlSqrdImgOut);
}

void orxIntegratePatch18x18u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 int32_t patchX, int32_t patchY, uint32_t* intgrlImgOut, uint32_t* intgrlSqrdImgOut) {
  Call<slot::IntegratePatch18x18u8> call(__func__);
  // The limit is 176 * 144 = 25344 pixels, independent of kDspMinPixelsU8, and it is set through
  // dspAlwaysNeeds where the 12 x 12 entry uses dspNeeds.
  call.dspAlwaysNeeds(srcWidth * srcHeight >= 176 * 144);
  integrateStridedSquare<18>(call, src, srcWidth, srcHeight, srcStride, patchX, patchY, intgrlImgOut, intgrlSqrdImgOut);
}

// ---- Lines ----

void orxIntegrateImageLineu8(const uint8_t* imageIn, uint16_t width, uint32_t* intgrl, uint32_t* intgrlSqrd) {
  // The 16-bit width keeps the totals within 32 bits: 65535 white pixels give squares that add up
  // to 65535 * 65025 = 4261413375, just below 2^32. Widening the parameter would lose that bound.
  Call<slot::IntegrateImageLineu8> call(__func__);
  call.dspNeeds(width >= kDspMinPixelsU8 && aligned<4>(imageIn));
  call.gpuNeeds(aligned<16>(imageIn));
  call.trace();
  // The width is not part of the requirement, so a width of zero goes on to the slot.
  ORX_REQUIRE(imageIn && intgrl && intgrlSqrd);
  call(imageIn, width, intgrl, intgrlSqrd);
}

// With a fixed length of 64 the sums fit 16 bits, as 64 * 255 = 16320, but the squares can reach
// 64 * 65025 = 4161600 and need 32.
void orxIntegrateImageLine64u8(const uint8_t* imageIn, uint16_t* intgrl, uint32_t* intgrlSqrd) {
  Call<slot::IntegrateImageLine64u8> call(__func__);
  call.dspNeeds(false);  // 64 pixels never repay the round trip.
  call.gpuNeeds(aligned<16>(imageIn));
  call.trace();
  ORX_REQUIRE(imageIn && intgrl && intgrlSqrd);
  call(imageIn, intgrl, intgrlSqrd);
}

// ---- YCbCr 4:2:0 ----

void orxIntegrateImageYCbCr420PseudoPlanaru8(const uint8_t* srcY, const uint8_t* srcC, uint32_t srcWidth,
                                             uint32_t srcHeight, uint32_t srcYStride, uint32_t srcCStride,
                                             uint32_t* integralY, uint32_t* integralCb, uint32_t* integralCr,
                                             uint32_t integralYStride, uint32_t integralCbStride,
                                             uint32_t integralCrStride) {
  defaultStride(srcYStride, srcWidth);
  // Cb and Cr share the one srcC plane. Half as many samples of each, side by side, make a row of
  // srcWidth bytes, the same as for luma.
  defaultStride(srcCStride, srcWidth);
  const auto strides = IntegralStrides{integralYStride, integralCbStride, integralCrStride}.withDefaults(srcWidth);
  Call<slot::IntegrateImageYCbCr420PseudoPlanaru8> call(__func__);
  // Adding 1 to each side counts the integral with its border, so 640 x 480 is measured as 641 *
  // 481 = 308321. The separate minimums keep out narrow or flat images that reach the count
  // through their other side.
  call.dspNeeds((srcWidth + 1) * (srcHeight + 1) >= kDspMinPixelsU8 && srcWidth >= 8 && srcHeight >= 2 &&
                multipleOf<4>(srcYStride, srcCStride) && multipleOf<8>(srcWidth, strides.y, strides.cb, strides.cr) &&
                aligned<4>(srcY, srcC) && aligned<8>(integralY, integralCb, integralCr));
  // The chroma test asks for half a row only, but the requirement below still insists on a full
  // srcWidth.
  call.gpuNeeds(aligned<16>(srcY, integralY, integralCb, integralCr) && srcYStride >= srcWidth &&
                srcCStride >= srcWidth / 2 && multipleOf<16>(srcYStride, srcCStride) && strides.suitGpu(srcWidth));
  call.trace();
  ORX_REQUIRE_AS(
      "srcY && srcC && integralY && integralCb && integralCr && srcWidth && srcHeight && "
      "(srcYStride >= srcWidth) && (srcCStride >= srcWidth) && (integralYStride >= (srcWidth+1)*sizeof(uint32_t)) && "
      "(integralCbStride >= (srcWidth/2+1)*sizeof(uint32_t)) && (integralCrStride >= (srcWidth/2+1)*sizeof(uint32_t))",
      srcY && srcC && integralY && integralCb && integralCr && srcWidth && srcHeight && srcYStride >= srcWidth &&
          srcCStride >= srcWidth && strides.holdRows(srcWidth));
  call(srcY, srcC, srcWidth, srcHeight, srcYStride, srcCStride, integralY, integralCb, integralCr, strides.y,
       strides.cb, strides.cr);
}

void orxFindForegroundIntegrateImageYCbCr420u32(const uint32_t* bgIntegralY, const uint32_t* bgIntegralCb,
                                                const uint32_t* bgIntegralCr, const uint32_t* fgIntegralY,
                                                const uint32_t* fgIntegralCb, const uint32_t* fgIntegralCr,
                                                uint32_t srcWidth, uint32_t srcHeight, uint32_t srcYStride,
                                                uint32_t srcCbStride, uint32_t srcCrStride, uint8_t* outputMask,
                                                uint32_t outputWidth, uint32_t outputHeight, uint32_t outputMaskStride,
                                                float threshold) {
  // Background and foreground share these strides, so both sets of integrals need the same layout.
  // The defaults match those of orxIntegrateImageYCbCr420PseudoPlanaru8, so its integrals can be
  // passed on without naming strides. Changing the defaults for one entry alone would make the
  // rows be read from the wrong places.
  const auto strides = IntegralStrides{srcYStride, srcCbStride, srcCrStride}.withDefaults(srcWidth);
  defaultStride(outputMaskStride, outputWidth);
  Call<slot::FindForegroundIntegrateImageYCbCr420u32> call(__func__);
  // Either a large source or a large mask is enough, since the two sizes are independent of each
  // other.
  call.dspNeeds((srcWidth + 1) * (srcHeight + 1) >= kDspMinPixelsU8 || outputWidth * outputHeight >= kDspMinPixelsU8);
  call.gpuNeeds(aligned<16>(bgIntegralY, bgIntegralCb, bgIntegralCr, fgIntegralY, fgIntegralCb, fgIntegralCr) &&
                aligned<16>(outputMask) && outputMaskStride % 8 == 0 && outputMaskStride >= outputWidth &&
                strides.suitGpu(srcWidth));
  call.trace();
  // The threshold is not checked and goes to the slot as given, and no relation between mask size
  // and source size is tested.
  ORX_REQUIRE_AS(
      "bgIntegralY && bgIntegralCb && bgIntegralCr && fgIntegralY && fgIntegralCb && fgIntegralCr && "
      "outputMask && srcWidth && srcHeight && outputWidth && outputHeight && (outputMaskStride >= outputWidth) && "
      "(srcYStride >= (srcWidth+1)*sizeof(uint32_t)) && (srcCbStride >= (srcWidth/2+1)*sizeof(uint32_t)) && "
      "(srcCrStride >= (srcWidth/2+1)*sizeof(uint32_t))",
      bgIntegralY && bgIntegralCb && bgIntegralCr && fgIntegralY && fgIntegralCb && fgIntegralCr && outputMask &&
          srcWidth && srcHeight && outputWidth && outputHeight && outputMaskStride >= outputWidth &&
          strides.holdRows(srcWidth));
  call(bgIntegralY, bgIntegralCb, bgIntegralCr, fgIntegralY, fgIntegralCb, fgIntegralCr, srcWidth, srcHeight, strides.y,
       strides.cb, strides.cr, outputMask, outputWidth, outputHeight, outputMaskStride, threshold);
}
