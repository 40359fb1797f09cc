// Refusals and column rules. No body runs here, so the pointers are fake.
#include "catalogue/warping.h"
#include "tests/support/entry_rules.h"

namespace orx::test {
namespace {

constexpr auto kNearest = ORVIX_INTERPOLATION_NEAREST;
constexpr uint32_t kWraps = 0x55555556;  // Times 3 or 4, this is smaller in 32 bits.
uint8_t* const p = fakePointer();
float* const f = fakePointer<float>();
int32_t* const fixed = fakePointer<int32_t>();
uint32_t* const spans = fakePointer<uint32_t>();
uint16_t* const borders = fakePointer<uint16_t>();
int16_t* const gradients = fakePointer<int16_t>();

// The entry reads the spans of the rows.
void jacobian(uint32_t width, uint32_t height, uint32_t stride) {
  // The fill of zeros gives each row the span 0 to 0, whose end is within the width, so the check
  // of the spans passes while the other pointers stay fake. There are two values to a row, which
  // makes 960 for the 480 rows of the column test.
  const std::vector<uint16_t> spansOfRows(2 * height);
  orxJacobianSE2f32(p, spansOfRows.data(), p, gradients, gradients, width, height, stride, f, f, f, spans);
}

// Several cases miss a limit by the smallest step: a map stride of 31 bytes under 8 floats, which
// take 32, or a stride of 7 under 8 pixels. In the three-channel case kWraps * 3 is 2^32 + 2,
// which is 2 in 32 bits, so a source stride of 24 would pass if the product were not formed in a
// wider type.
TEST(WarpingEntries, RefuseWithOneAssertionLine) {
  const std::string rgbaRemap =
      "src && (srcStride >= srcWidth*4) && dst && (dstStride >= dstWidth*4) && mapX && mapY && "
      "(mapStride >= (dstWidth*sizeof(float32_t)))";
  const std::string sizes = "srcWidth && srcHeight && dstWidth && dstHeight && ";
  // The span pointer of the Jacobian case is fake, so its stride of 7 under a width of 8 has to be
  // refused before the spans are read.
  expectRefusals({
      {ORX_CALL(RemapRGBA8888NNu8, p, 8, 8, 0, p, 8, 8, 0, f, f, 31), rgbaRemap},
      {ORX_CALL(RemapRGBA8888BLu8, p, kWraps, 8, 0, p, 8, 8, 0, f, f, 0), rgbaRemap},
      {ORX_CALL(WarpPerspectiveu8, p, 8, 8, p, 8, 0, f),
       "src && dst && proj && srcwidth && srcheight && dstwidth && dstheight"},
      {ORX_CALL(WarpPerspectiveu8_v2, p, 8, 8, 0, p, 8, 8, 7, f),
       "src && dst && proj && " + sizes + "(srcStride >= srcWidth) && (dstStride >= dstWidth)"},
      {ORX_CALL_OF(_3ChannelWarpPerspectiveu8_v2, orx3ChannelWarpPerspectiveu8_v2, p, kWraps, 8, 24, p, 8, 8, 0, f),
       "src && dst && proj && " + sizes + "(srcStride >= srcWidth*3) && (dstStride >= dstWidth*3)"},
      {ORX_CALL(TransformAffineClippedu8, p, 8, 8, 0, nullptr, p, 8, 8, 0, spans),
       "src && affineMatrix && dst && srcStride >= srcWidth && dstStride >= dstWidth"},
      {ORX_CALL_OF(_3ChannelTransformAffineClippedBCu8, orx3ChannelTransformAffineClippedBCu8, p, 8, 8, 0, f, p, 8, 8,
                   0, nullptr),
       "src && affineMatrix && dst && dstBorder && " + sizes + "srcStride >= srcWidth*3 && dstStride >= dstWidth*3"},
      {ORX_CALL(JacobianSE2f32, p, borders, p, gradients, gradients, 8, 8, 7, f, f, f, spans),
       "warpedImage && warpedBorder && targetImage && targetDX && targetDY && sumJTJ && sumJTE && sumError && "
       "numPixels"},
  });
  // A span that ends past its row, or starts there.
  for (const uint16_t value : {9, 65535}) {
    // Entry 3 is the end of row 1 and entry 6 the start of row 3, so both kinds are tried, and
    // beyond the first row. The others are 8, which equals the width and is allowed, so one value
    // alone is to blame. Read as a signed 16-bit number, 65535 would be -1 and would pass.
    for (const int at : {3, 6}) {
      std::vector<uint16_t> spansOfRows(8, 8);
      spansOfRows[at] = value;
      expectRefusals(
          {{ORX_CALL(JacobianSE2f32, p, spansOfRows.data(), p, gradients, gradients, 8, 4, 0, f, f, f, spans),
            "warpedBorder[i] <= width"}});
    }
  }
}

TEST(WarpingEntries, OthersRefuseSilently) {
  // ORVIX_BORDER_CLAMP is a defined border type, yet the remap refuses it. The last four cases
  // expect -1 because the patch entries already use 0 for a sampled patch and 1 for one with a
  // corner outside.
  expectRefusals({
      {ORX_CALL(Remapu8, p, 8, 8, 0, p, 8, 8, 0, f, nullptr, 0, kNearest)},
      {ORX_CALL(Remapu8_v2, p, 8, 8, 0, p, 8, 8, 0, f, f, 0, kNearest, ORVIX_BORDER_CLAMP, 0)},
      {ORX_CALL(WarpPerspectiveu8_v3, p, 8, 8, 7, p, 8, 8, 0, f, kNearest)},
      {ORX_CALL(WarpPerspectiveu8_v4, p, 8, 8, 0, p, 8, 8, 0, f, kNearest, orxBorderType(3), 0)},
      {ORX_CALL_OF(_2PlaneWarpPerspectiveu8, orx2PlaneWarpPerspectiveu8, p, p, 8, 8, 0, 0, p, p, 8, 8, 0, 7, f)},
      {ORX_CALL(TransformAffineClippedu8_v2, p, 0, 8, 0, f, p, 8, 8, 0, spans, kNearest)},
      {ORX_CALL(TransformAffineClippedu8_v3, p, 8, 8, 0, f, p, 8, 8, 0, spans, kNearest, orxBorderType(-1), 0)},
      {.call = ORX_CALL(TransformAffine8x8u8, p, 8, 0, fixed, fixed, p), .result = -1},
      {.call = ORX_CALL_OF(TransformAffine8x8u8, orxTransformAffine8x8u8_v2, p, 8, 8, 0, fixed, fixed, p, 7),
       .result = -1},
      {.call = ORX_CALL(TransformAffineu8, p, 8, 8, f, f, p, 0, 4), .result = -1},
      {.call = ORX_CALL_OF(TransformAffineu8, orxTransformAffineu8_v2, p, 8, 8, 0, f, f, p, 4, 4, 3), .result = -1},
  });
}

TEST(WarpingEntries, ColumnRules) {
  // The second row has 1 * 6336 pixels of 4 bytes, 25344 bytes in all, as many as the 176 x 144
  // image further down, and both expect kIfWaived. The stride of 8000 over 4 rows spans 32000
  // bytes for only 32 pixels, so that row tells the stride from the width.
  expectColumnRules({
      {ORX_CALL(RemapRGBA8888NNu8, p, 1, 6337, 0, p, 6, 1, 0, f, f, 0), kAlways, false},
      {ORX_CALL(RemapRGBA8888NNu8, p, 1, 6336, 0, p, 4, 1, 0, f, f, 0), kIfWaived, true},
      {ORX_CALL(RemapRGBA8888BLu8, p, 4, 1, 0, p, 640, 480, 0, f, f, 0), kAlways, false},
      {ORX_CALL(WarpPerspectiveu8, p, 640, 480, p, 8, 4, f), kAlways, false},
      {ORX_CALL(WarpPerspectiveu8_v2, p, 8, 4, 8000, p, 8, 1, 0, f), kAlways, true},
      {ORX_CALL_OF(_3ChannelWarpPerspectiveu8_v2, orx3ChannelWarpPerspectiveu8_v2, p, 8, 8, 0, p, 8, 8, 0, f),
       kIfWaived, true},
      {ORX_CALL(TransformAffineClippedu8_v2, p, 176, 144, 0, f, p, 1, 1, 0, spans, kNearest), kIfWaived, true},
      {ORX_CALL_OF(_3ChannelTransformAffineClippedBCu8, orx3ChannelTransformAffineClippedBCu8, p, 640, 480, 0, f, p, 8,
                   19, 0, spans),
       kIfWaived, true},
      {ORX_CALL(TransformAffine8x8u8, p, 640, 480, fixed, fixed + 2, p), kAlways, false},
      {ORX_CALL_OF(TransformAffineu8, orxTransformAffineu8_v2, p, 9, 9, 0, f, f, p, 4, 4, 0), kAlways, true},
      {ORX_CALL_OF(TransformAffineu8, orxTransformAffineu8_v2, p, 640, 480, 0, f, f + 2, p, 4, 4, 0), kNever, false},
      {ORX_CALL_OF(JacobianSE2f32, jacobian, 642, 480, 0), kAlways, false},
  });
}

}  // namespace
}  // namespace orx::test
