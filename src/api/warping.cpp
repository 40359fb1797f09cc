/*
 * Checks the arguments of image warps, affine patches and an alignment sum, then forwards them
 * through a Call bound to one slot. Most entries first have Images or areMaps replace zero strides
 * in their own parameters, since later tests and the final call read those strides. They then
 * state what the dsp or gpu needs, trace, validate and forward, so a refused call has been traced
 * too. A refusal goes through ORX_REQUIRE_AS in functions without a result, and returns
 * ORVIX_BAD_ARGUMENT or -1 in the others.
 */
#include "catalogue/warping.h"

#include "dispatch/call.h"
#include "support/selection.h"

using namespace orx;

namespace {

// The source and the destination of a call, with their zero strides replaced.
struct Images {
  // The strides are references to the caller's parameters, so constructing this object changes
  // what the caller passes on afterwards. The data pointers are only tested for null. With a width
  // of 100 and 3 channels, a stride of 0 becomes 300, while a stride of 200 stays and makes
  // holdRows false.
  Images(const uint8_t* srcData, uint32_t srcWidth, uint32_t srcHeight, uint32_t& srcStride, const uint8_t* dstData,
         uint32_t dstWidth, uint32_t dstHeight, uint32_t& dstStride, uint32_t channels = 1) {
    const uint64_t srcRow = rowBytes<uint8_t>(srcWidth, channels), dstRow = rowBytes<uint8_t>(dstWidth, channels);
    defaultStride(srcStride, srcRow);
    defaultStride(dstStride, dstRow);
    // Each flag includes the one before it, so a caller tests only the strictest it needs. The
    // comparison has to follow the replacement, or a zero stride would count as too short.
    holdRows = srcStride >= srcRow && dstStride >= dstRow;
    addressable = holdRows && srcData && dstData;
    valid = addressable && srcWidth && srcHeight && dstWidth && dstHeight;
  }

  bool holdRows;     // The strides do.
  bool addressable;  // And neither pointer is null.
  bool valid;        // And neither image is empty.
};

// Also replaces a zero stride.
bool areMaps(const float* mapX, const float* mapY, uint32_t width, uint32_t& stride) {
  // Strides count bytes, so 100 floats need 400. One stride serves both maps, and it is replaced
  // even when a map is null.
  defaultStride(stride, rowBytes<float>(width));
  return mapX && mapY && stride >= rowBytes<float>(width);
}

// Spells out images.addressable && maps for the two RGBA remaps. It names no condition on empty
// images because addressable does not test for them.
constexpr char kRgbaRemapConditions[] =
    "src && (srcStride >= srcWidth*4) && dst && (dstStride >= dstWidth*4) && mapX && mapY && "
    "(mapStride >= (dstWidth*sizeof(float32_t)))";

// Counts bytes, four to a pixel, against the threshold: 100 x 50 pixels count as 20000.
bool rgbaRepaysDsp(uint32_t width, uint32_t height) { return 4 * width * height >= kDspMinPixelsU8; }

// Shared by the one-channel and three-channel entries without strides. The public function hands
// in its own __func__, because __func__ in here would name this helper.
template <class Slot>
void warpPacked(const char* entry, const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst,
                uint32_t dstWidth, uint32_t dstHeight, const float* proj) {
  Call<Slot> call(entry);
  // Pixels are counted without regard to channels. The rows are packed, so the widths take the
  // place of the strides that the strided variants test.
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8 && multipleOf<8>(srcWidth, dstWidth) && aligned<8>(src, dst));
  // Stricter than the dsp on shape, as the heights must be multiples of 8 too, and the matrix must
  // be aligned along with the images.
  call.gpuNeeds(multipleOf<8>(srcWidth, srcHeight, dstWidth, dstHeight) && aligned<16>(src, dst, proj));
  call.trace();
  // The needs above are evaluated before this check, so they must cope with null pointers and zero
  // sizes.
  ORX_REQUIRE_AS("src && dst && proj && srcwidth && srcheight && dstwidth && dstheight",
                 src && dst && proj && srcWidth && srcHeight && dstWidth && dstHeight);
  call(src, srcWidth, srcHeight, dst, dstWidth, dstHeight, proj);
}

bool stridedWarpSuitsDsp(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                         const uint8_t* dst, uint32_t dstWidth, uint32_t dstStride) {
  // Size is measured as stride times height, so padding and channels count: a stride of 640 over
  // 480 rows gives 307200. The caller must have replaced a zero stride first, or the product would
  // be 0 and the dsp would be ruled out.
  return srcStride * srcHeight >= kDspMinPixelsU8 && multipleOf<8>(srcWidth, srcStride, dstWidth, dstStride) &&
         aligned<8>(src, dst);
}

// The first-generation patches.
template <class Slot>
Call<Slot> packedPatchCall(const char* entry, const uint8_t* src, uint32_t width, uint32_t height, const void* position,
                           const void* affine) {
  // Returns the call already traced but not yet made. The caller still has to reject bad arguments
  // before it invokes the result.
  Call<Slot> call(entry);
  // In a packed source the width is also the stride, so no separate stride is tested.
  call.dspNeeds(width % 4 == 0 && width * height >= kDspMinPixelsU8 && aligned<8>(src, position, affine));
  call.gpuNeeds(aligned<8>(position) && aligned<16>(affine));
  call.trace();
  return call;
}

}  // namespace

// ---- Remaps ----

void orxRemapRGBA8888NNu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, const float* mapX,
                          const float* mapY, uint32_t mapStride) {
  // Four channels make the default stride four times the width, 2560 bytes for 640 pixels.
  const Images images(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, 4);
  // Has to run before the needs are stated, because the dsp condition reads mapStride and would
  // otherwise see the zero that stands for the default.
  const bool maps = areMaps(mapX, mapY, dstWidth, mapStride);
  Call<slot::RemapRGBA8888NNu8> call(__func__);
  // Either image being large enough is sufficient, so a small source enlarged into a big
  // destination still qualifies. Destination widths of 4, 6 and 8 pass, while 2 and 5 do not.
  call.dspNeeds((rgbaRepaysDsp(srcWidth, srcHeight) || rgbaRepaysDsp(dstWidth, dstHeight)) && dstWidth % 2 == 0 &&
                dstWidth >= 4 && aligned<4>(src) && srcStride % 4 == 0 && aligned<8>(dst, mapX, mapY) &&
                multipleOf<8>(dstStride, mapStride));
  // A destination width of 640 passes and 642 does not. Alignment and strides play no part in this
  // condition.
  call.gpuNeeds(dstWidth % 4 == 0);
  call.trace();
  // Uses addressable rather than valid, so an image of zero width or height gets past this check.
  ORX_REQUIRE_AS(kRgbaRemapConditions, images.addressable && maps);
  call(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, mapX, mapY, mapStride);
}

void orxRemapRGBA8888BLu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, const float* mapX,
                          const float* mapY, uint32_t mapStride) {
  // As in the NN remap, both helpers come first so that every later line sees the final strides.
  const Images images(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, 4);
  const bool maps = areMaps(mapX, mapY, dstWidth, mapStride);
  Call<slot::RemapRGBA8888BLu8> call(__func__);
  // Asks less than the NN remap does: only the destination and its stride are tested, and neither
  // the maps nor the destination width matter.
  call.dspNeeds((rgbaRepaysDsp(srcWidth, srcHeight) || rgbaRepaysDsp(dstWidth, dstHeight)) && aligned<4>(dst) &&
                dstStride % 4 == 0);
  // Repeats the argument check inside the condition because the needs are evaluated before the
  // requirement below. The gpu is thus never found suitable for arguments that are about to be
  // refused.
  call.gpuNeeds(images.addressable && maps && aligned<16>(src, dst, mapX, mapY) &&
                multipleOf<8>(srcWidth, srcStride, dstStride, mapStride));
  call.trace();
  ORX_REQUIRE_AS(kRgbaRemapConditions, images.addressable && maps);
  call(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, mapX, mapY, mapStride);
}

orxStatus orxRemapu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                     uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, const float* mapX, const float* mapY,
                     uint32_t mapStride, orxInterpolationType interpolation) {
  // One channel, so a zero stride becomes the width itself.
  const Images images(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride);
  Call<slot::Remapu8> call(__func__);
  call.trace();
  // areMaps replaces a zero mapStride here, as a side effect of the check, so it must stay ahead
  // of the call. If the images already fail, it is skipped, which does no harm because the
  // function returns.
  if (!images.addressable || !areMaps(mapX, mapY, dstWidth, mapStride)) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, mapX, mapY, mapStride,
              interpolation);
}

orxStatus orxRemapu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint8_t* dst,
                        uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride, const float* mapX, const float* mapY,
                        uint32_t mapStride, orxInterpolationType interpolation, orxBorderType borderType,
                        uint8_t borderValue) {
  const Images images(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride);
  Call<slot::Remapu8_v2> call(__func__);
  call.trace();
  // Same check as in orxRemapu8, and again the place where a zero mapStride gets its value.
  if (!images.addressable || !areMaps(mapX, mapY, dstWidth, mapStride)) return ORVIX_BAD_ARGUMENT;
  // Lists the two accepted border types itself instead of using isBorderType as the perspective
  // and affine variants do. Any other value returns ORVIX_BAD_ARGUMENT.
  if (borderType != ORVIX_BORDER_DEFAULT && borderType != ORVIX_BORDER_FILL) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, mapX, mapY, mapStride,
              interpolation, borderType, borderValue);
}

// ---- Perspective warps ----

void orxWarpPerspectiveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst, uint32_t dstWidth,
                          uint32_t dstHeight, const float* proj) {
  // Rows are packed, so there are no strides to replace and the helper does all the work.
  warpPacked<slot::WarpPerspectiveu8>(__func__, src, srcWidth, srcHeight, dst, dstWidth, dstHeight, proj);
}

void orxWarpPerspectiveu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                             uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                             const float* proj) {
  const Images images(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride);
  Call<slot::WarpPerspectiveu8_v2> call(__func__);
  // Must follow the construction of images, since it multiplies and tests the strides that were
  // just filled in.
  call.dspNeeds(stridedWarpSuitsDsp(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstStride));
  // Only the strides need be multiples of 8, not the widths: 633 pixels in rows of 640 bytes
  // qualify. The rows test keeps out strides that are too short, which the requirement below
  // refuses only later.
  call.gpuNeeds(images.holdRows && multipleOf<8>(srcStride, dstStride) && aligned<16>(src, dst, proj));
  call.trace();
  // Unlike the remaps, this demands images that are not empty, hence valid instead of addressable.
  ORX_REQUIRE_AS(
      "src && dst && proj && srcWidth && srcHeight && dstWidth && dstHeight && (srcStride >= srcWidth) && "
      "(dstStride >= dstWidth)",
      images.valid && proj);
  call(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, proj);
}

orxStatus orxWarpPerspectiveu8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                  const float* proj, orxInterpolationType interpolation) {
  const Images images(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride);
  Call<slot::WarpPerspectiveu8_v3> call(__func__);
  call.trace();
  // States no needs for the dsp or gpu and reports bad arguments through the status.
  if (!images.valid || !proj) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, proj, interpolation);
}

orxStatus orxWarpPerspectiveu8_v4(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                  uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                  const float* proj, orxInterpolationType interpolation, orxBorderType borderType,
                                  uint8_t borderValue) {
  const Images images(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride);
  Call<slot::WarpPerspectiveu8_v4> call(__func__);
  call.trace();
  // The border type is checked along with the pointers, so an unknown value is refused before
  // anything reaches the slot.
  if (!images.valid || !proj || !isBorderType(borderType)) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, proj, interpolation, borderType,
              borderValue);
}

void orx3ChannelWarpPerspectiveu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint8_t* dst,
                                  uint32_t dstWidth, uint32_t dstHeight, const float* proj) {
  // Differs from the one-channel entry only in the slot. The helper's tests count pixels, not
  // bytes, so both entries have the same limits.
  warpPacked<slot::_3ChannelWarpPerspectiveu8>(__func__, src, srcWidth, srcHeight, dst, dstWidth, dstHeight, proj);
}

void orx3ChannelWarpPerspectiveu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                     uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                     const float* proj) {
  // The 3 makes a zero stride three times the width, 1920 bytes for 640 pixels, and raises the
  // shortest accepted stride to the same figure.
  const Images images(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, 3);
  Call<slot::_3ChannelWarpPerspectiveu8_v2> call(__func__);
  // The stride already includes the three channels, so the size test sees three times as many
  // bytes here as for one channel of the same width.
  call.dspNeeds(stridedWarpSuitsDsp(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstStride));
  // Widths and heights must be multiples of 8 as well, which orxWarpPerspectiveu8_v2 does not ask.
  call.gpuNeeds(images.holdRows && multipleOf<8>(srcWidth, srcHeight, srcStride, dstWidth, dstHeight, dstStride) &&
                aligned<16>(src, dst, proj));
  call.trace();
  ORX_REQUIRE_AS(
      "src && dst && proj && srcWidth && srcHeight && dstWidth && dstHeight && (srcStride >= srcWidth*3) && "
      "(dstStride >= dstWidth*3)",
      images.valid && proj);
  call(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, proj);
}

orxStatus orx2PlaneWarpPerspectiveu8(const uint8_t* src1, const uint8_t* src2, uint32_t srcWidth, uint32_t srcHeight,
                                     uint32_t src1Stride, uint32_t src2Stride, uint8_t* dst1, uint8_t* dst2,
                                     uint32_t dstWidth, uint32_t dstHeight, uint32_t dst1Stride, uint32_t dst2Stride,
                                     const float* proj) {
  // Both planes share the same widths and heights and count as one channel each, but every plane
  // keeps its own stride and may leave it zero separately.
  const Images first(src1, srcWidth, srcHeight, src1Stride, dst1, dstWidth, dstHeight, dst1Stride);
  const Images second(src2, srcWidth, srcHeight, src2Stride, dst2, dstWidth, dstHeight, dst2Stride);
  Call<slot::_2PlaneWarpPerspectiveu8> call(__func__);
  call.trace();
  // One bad plane refuses the whole call, so the first is never warped without the second.
  if (!first.valid || !second.valid || !proj) return ORVIX_BAD_ARGUMENT;
  return call(src1, src2, srcWidth, srcHeight, src1Stride, src2Stride, dst1, dst2, dstWidth, dstHeight, dst1Stride,
              dst2Stride, proj);
}

// ---- Clipped affine warps ----

void orxTransformAffineClippedu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 const float* affineMatrix, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight,
                                 uint32_t dstStride, uint32_t* dstBorder) {
  const Images images(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride);
  Call<slot::TransformAffineClippedu8> call(__func__);
  // Counts source pixels without padding, where the strided perspective warps count stride times
  // height.
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8);
  call.trace();
  // Empty images are let through, and dstBorder is not part of the condition but is passed on as
  // given.
  ORX_REQUIRE_AS("src && affineMatrix && dst && srcStride >= srcWidth && dstStride >= dstWidth",
                 images.addressable && affineMatrix);
  call(src, srcWidth, srcHeight, srcStride, affineMatrix, dst, dstWidth, dstHeight, dstStride, dstBorder);
}

orxStatus orxTransformAffineClippedu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         const float* affineMatrix, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight,
                                         uint32_t dstStride, uint32_t* dstBorder, orxInterpolationType interpolation) {
  const Images images(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride);
  Call<slot::TransformAffineClippedu8_v2> call(__func__);
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8);
  call.trace();
  // Stricter than the first variant, as valid also refuses an empty source or destination.
  if (!images.valid || !affineMatrix) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, affineMatrix, dst, dstWidth, dstHeight, dstStride, dstBorder,
              interpolation);
}

orxStatus orxTransformAffineClippedu8_v3(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                         const float* affineMatrix, uint8_t* dst, uint32_t dstWidth, uint32_t dstHeight,
                                         uint32_t dstStride, uint32_t* dstBorder, orxInterpolationType interpolation,
                                         orxBorderType borderType, uint8_t borderValue) {
  const Images images(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride);
  Call<slot::TransformAffineClippedu8_v3> call(__func__);
  call.trace();
  // Adds the border type to the checks of the previous variant.
  if (!images.valid || !affineMatrix || !isBorderType(borderType)) return ORVIX_BAD_ARGUMENT;
  return call(src, srcWidth, srcHeight, srcStride, affineMatrix, dst, dstWidth, dstHeight, dstStride, dstBorder,
              interpolation, borderType, borderValue);
}

void orx3ChannelTransformAffineClippedBCu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight,
                                           uint32_t srcStride, const float* affineMatrix, uint8_t* dst,
                                           uint32_t dstWidth, uint32_t dstHeight, uint32_t dstStride,
                                           uint32_t* dstBorder) {
  // Three channels again, so strides and row checks are in units of three bytes to the pixel.
  const Images images(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, 3);
  Call<slot::_3ChannelTransformAffineClippedBCu8> call(__func__);
  // Besides a large enough source, the destination needs at least 20 rows.
  call.dspNeeds(srcWidth * srcHeight >= kDspMinPixelsU8 && dstHeight > 19);
  // Together with the lower bound required below, this admits only tightly packed rows: a width of
  // 640 needs a stride of exactly 1920, which is also what a zero stride has become by now. As 3
  // has no factor in common with 8, a packed stride is a multiple of 8 only if the width is.
  call.gpuNeeds(srcStride <= 3 * srcWidth && dstStride <= 3 * dstWidth && multipleOf<8>(srcStride, dstStride) &&
                aligned<16>(src, dst, affineMatrix, dstBorder));
  call.trace();
  // Here dstBorder is required, unlike in the one-channel variants, and empty images are refused.
  ORX_REQUIRE_AS(
      "src && affineMatrix && dst && dstBorder && srcWidth && srcHeight && dstWidth && dstHeight && "
      "srcStride >= srcWidth*3 && dstStride >= dstWidth*3",
      images.valid && affineMatrix && dstBorder);
  call(src, srcWidth, srcHeight, srcStride, affineMatrix, dst, dstWidth, dstHeight, dstStride, dstBorder);
}

// ---- Affine patches ----

int32_t orxTransformAffine8x8u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, const int32_t* position,
                                const int32_t* affine, uint8_t* patch) {
  // Uses the same slot as the _v2 entry. This one merely supplies the strides: the source width,
  // and 8 for the patch.
  const auto call = packedPatchCall<slot::TransformAffine8x8u8>(__func__, src, srcWidth, srcHeight, position, affine);
  if (!src || !srcWidth || !srcHeight || !position || !affine || !patch) return -1;
  return call(src, srcWidth, srcHeight, srcWidth, position, affine, patch, 8);
}

int32_t orxTransformAffine8x8u8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   const int32_t* position, const int32_t* affine, uint8_t* patch,
                                   uint32_t patchStride) {
  // Treats the patch as an 8 x 8 destination, so a zero patchStride becomes 8 and anything from 1
  // to 7 is refused.
  const Images images(src, srcWidth, srcHeight, srcStride, patch, 8, 8, patchStride);
  Call<slot::TransformAffine8x8u8> call(__func__);
  // With a separate stride, the multiple of 8 is asked of the stride and the width needs only a
  // multiple of 4. Size is counted with padding.
  call.dspNeeds(srcWidth % 4 == 0 && srcStride % 8 == 0 && srcStride * srcHeight >= kDspMinPixelsU8 &&
                aligned<8>(src, position, affine));
  call.gpuNeeds(images.holdRows && aligned<8>(position) && aligned<16>(affine));
  call.trace();
  // valid already covers the source, its size and the patch pointer, which leaves only the two
  // parameter arrays.
  if (!images.valid || !position || !affine) return -1;
  return call(src, srcWidth, srcHeight, srcStride, position, affine, patch, patchStride);
}

int32_t orxTransformAffineu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, const float* position,
                             const float* affine, uint8_t* patch, int32_t patchWidth, int32_t patchHeight) {
  // The packed counterpart of orxTransformAffineu8_v2, on the same slot.
  const auto call = packedPatchCall<slot::TransformAffineu8>(__func__, src, srcWidth, srcHeight, position, affine);
  if (!src || !srcWidth || !srcHeight || !position || !affine || !patch || !patchWidth || !patchHeight) return -1;
  // Both images are packed, so the source width and the patch width are passed a second time as
  // strides.
  return call(src, srcWidth, srcHeight, srcWidth, position, affine, patch, patchWidth, patchHeight, patchWidth);
}

int32_t orxTransformAffineu8_v2(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                const float* position, const float* affine, uint8_t* patch, int32_t patchWidth,
                                int32_t patchHeight, uint32_t patchStride) {
  const Images images(src, srcWidth, srcHeight, srcStride, patch, patchWidth, patchHeight, patchStride);
  Call<slot::TransformAffineu8> call(__func__);
  // The same condition that orxTransformAffine8x8u8_v2 gives for the gpu alone: rows that fit
  // their strides, position aligned to 8 and affine to 16.
  call.acceleratorNeeds(images.holdRows && aligned<8>(position) && aligned<16>(affine));
  call.trace();
  if (!images.valid || !position || !affine) return -1;
  return call(src, srcWidth, srcHeight, srcStride, position, affine, patch, patchWidth, patchHeight, patchStride);
}

// ---- Alignment ----

void orxJacobianSE2f32(const uint8_t* warpedImage, const uint16_t* warpedBorder, const uint8_t* targetImage,
                       const int16_t* targetDX, const int16_t* targetDY, uint32_t width, uint32_t height,
                       uint32_t stride, float* sumJTJ, float* sumJTE, float* sumError, uint32_t* numPixels) {
  // A zero stride becomes the plain width, with no element size in it, although the derivative
  // arrays hold 16-bit values.
  defaultStride(stride, width);
  Call<slot::JacobianSE2f32> call(__func__);
  call.dspNeeds(width * height >= kDspMinPixelsU8 && multipleOf<2>(width, height) &&
                aligned<4>(warpedImage, targetImage) && aligned<8>(targetDX, targetDY));
  // The stride is tested here as well because the requirement that refuses short ones comes only
  // after the needs.
  call.gpuNeeds(stride >= width && stride % 8 == 0 &&
                aligned<16>(warpedImage, warpedBorder, targetImage, targetDX, targetDY, sumJTJ));
  call.trace();
  // Has to come before the span check, which reads two entries of warpedBorder for each row, 960
  // for a height of 480. That check takes an exclusive limit, so a width of 640 gives 641 and lets
  // 640 itself pass. Adding the 1 in 64 bits keeps the largest width from wrapping to 0.
  ORX_REQUIRE_AS(
      "warpedImage && warpedBorder && targetImage && targetDX && targetDY && sumJTJ && sumJTE && sumError && numPixels",
      warpedImage && warpedBorder && targetImage && targetDX && targetDY && sumJTJ && sumJTE && sumError && numPixels &&
          stride >= width);
  // Each row's span runs from a column boundary 0 .. width to another.
  ORX_REQUIRE_AS("warpedBorder[i] <= width", indicesInside(warpedBorder, 2 * size_t{height}, uint64_t{width} + 1));
  call(warpedImage, warpedBorder, targetImage, targetDX, targetDY, width, height, stride, sumJTJ, sumJTE, sumError,
       numPixels);
}
