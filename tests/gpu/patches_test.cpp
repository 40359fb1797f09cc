// Patches on the GPU. The wrappers in slots are also swept with the family's samples.
#include "gpgpu/functions/patches.h"

#include "catalogue/layout.h"
#include "catalogue/warping.h"
#include "tests/gpu/support/gpu_test.h"
#include "tests/runtime/tracing.h"

namespace orx::test {
namespace {

using enum gpu::StatusKind;

// A patch around the middle of a larger source. On the GPU each pixel forms its own position where the CPU steps
// along rows, so a blend may be 1 off; and the GPU reports a patch outside, which the CPU does silently.
void floatPatchSample(Sample& s) {
  const Size size = s.size({.maxWidth = 64, .maxHeight = 64});
  // The source is at least 2 larger each way, which leaves room for the offset from the middle. A
  // narrow, tall patch can still be sheared out of it, and that is a failure the sample allows.
  const Size image{size.width + s.between(2, 9, 40), size.height + s.between(2, 9, 40)};
  const auto src = s.input<uint8_t>(image.width, image.height);
  const auto position = s.input<float>(2), affine = s.input<float>(4);
  // The first two values are the position, the other four the map. The fractions make positions
  // fall between pixels, so the blend is exercised and not just a copy.
  const float values[] = {image.width / 2.0f + 0.3f, image.height / 2.0f - 0.2f, 0.7f, 0.1f, -0.05f, 0.8f};
  std::copy_n(values, 2, position.data);
  std::copy_n(values + 2, 4, affine.data);
  const auto patch = s.output<uint8_t>(size.width, size.height).tolerate({.absolute = 1}, "positions per pixel");
  s.mayFail("the GPU reports a patch outside the source");
  s.call(orxTransformAffineu8_v2, src, image.width, image.height, src.stride, position, affine, patch, size.width,
         size.height, patch.stride);
}

// Replaces the family's sample for this slot by the one above. Nothing refers to the object by
// name; constructing it is what counts.
const GpuRule kFloatPatch("TransformAffineu8", {.instead = floatPatchSample});

TEST(Patches, InsideTests) {
  // Positions are 16.16 fixed point. In 8 x 5 the last position inside is exactly (7, 4), with x =
  // 458752; one unit more, 1/65536 of a pixel, is outside.
  const int32_t last[] = {7 << 16, 4 << 16}, beyond[] = {(7 << 16) + 1, 4 << 16}, negative[] = {-1, 0};
  EXPECT_EQ(ORVIXTRNS_check_insideFx(last, 8, 5), 1);
  EXPECT_EQ(ORVIXTRNS_check_insideFx(beyond, 8, 5), 0);
  EXPECT_EQ(ORVIXTRNS_check_insideFx(negative, 8, 5), 0);
  // A width of 0 makes the limit -1 << 16, which is 4294901760 when taken as unsigned, above
  // INT32_MAX.
  const int32_t far[] = {INT32_MAX, 0};
  EXPECT_EQ(ORVIXTRNS_check_insideFx(far, 0, 1), 1);  // The limit wraps.

  // The float test is looser than the fixed-point one: it admits the width and height themselves,
  // so (8, 5) is inside 8 x 5.
  const float edge[] = {8, 5}, past[] = {8.001f, 5}, below[] = {-0.001f, 0};
  EXPECT_EQ(ORVIXTRNS_TRANSFORMAFFINE_PATCH_CHECK_INSIDE(edge, 8, 5), 1);
  EXPECT_EQ(ORVIXTRNS_TRANSFORMAFFINE_PATCH_CHECK_INSIDE(past, 8, 5), 0);
  EXPECT_EQ(ORVIXTRNS_TRANSFORMAFFINE_PATCH_CHECK_INSIDE(below, 8, 5), 0);
}

TEST(Patches, TheFixedPointPatchReachesTheLastPixelAndNoFurther) {
  const Picture<uint8_t> picture = Picture<uint8_t>::random(16, 12);
  const Shared src(picture.pixels), patch(64, uint8_t{0x5a});
  const int32_t identity[] = {1 << 16, 0, 0, 1 << 16};
  // The patch reaches 4 back and 3 forward from its position, so (12, 8) covers columns 8 to 15
  // and rows 4 to 11.
  const int32_t atEnd[] = {12 << 16, 8 << 16};  // The last corner at (15, 11).
  EXPECT_EQ(orxGpuTransformAffine8x8u8(src, 16, 12, 16, atEnd, identity, patch, 8), 0);
  std::vector<uint8_t> expected;
  for (int y = 4; y < 12; ++y)
    expected.insert(expected.end(), &picture.pixels[16 * y + 8], &picture.pixels[16 * y + 16]);
  EXPECT_EQ(patch.values(), expected);

  const Tracing tracing;
  LogCapture log;
  // One unit further right puts the right corners at x = 15 * 65536 + 1 = 983041, just above the
  // limit of 983040 that the last message gives as the width.
  const int32_t past[] = {(12 << 16) + 1, 8 << 16};
  EXPECT_EQ(orxGpuTransformAffine8x8u8(src, 16, 12, 16, past, identity, patch, 8), 1);
  EXPECT_EQ(gpuMessages(log.take()),
            (Lines{"pos x=524289,y=262144   posR x=983041,y=262144   posT x=524289,y=720896   posRT x=983041,y=720896 ",
                   "dirR 65536,0, dirT 0,65536 ", "width 983040, height 720896 "}));

  // A map that wraps in 32 bits is outside too, though its wrapped corners are not: 7 a is 2^32 + 3.
  const int32_t centre[] = {8 << 16, 6 << 16}, wrapping[] = {613566757, -613566757, 0, 1 << 16};
  EXPECT_EQ(orxGpuTransformAffine8x8u8(src, 16, 12, 16, centre, wrapping, patch, 8), 1);
  // Three calls but one launch: both refused patches stop before the kernel is run.
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"TransformAffine8x8", {8, 8}}}));
}

TEST(Patches, TheFixedPointPatchReportsFailures) {
  const auto sample = [](Sample& s) {
    const auto src = s.input<uint8_t>(24, 24), patch = s.output<uint8_t>(8, 8);
    const auto position = s.input<int32_t>(2), affine = s.input<int32_t>(4);
    // The map is about 0.76, 0.14, -0.11 and 0.92, so the patch stays well inside the 24 x 24
    // source. A status other than 0 then comes from the injected failure and not from the inside
    // check.
    const int32_t values[] = {12 << 16, 11 << 16, 50000, 9000, -7000, 60000};
    std::copy_n(values, 2, position.data);
    std::copy_n(values + 2, 4, affine.data);
    s.call(orxGpuTransformAffine8x8u8, src, 24, 24, src.stride, position, affine, patch, patch.stride);
  };
  EXPECT_EQ(expectStatusKind(failEachCall(sample), kFirstError), Lines{"failed to unmap buffer"});
}

// The GPU admits a last corner at (srcWidth, srcHeight), which it samples as the last pixel.
TEST(Patches, TheFloatPatchClampsToTheSource) {
  const Picture<uint8_t> picture = Picture<uint8_t>::random(12, 9);
  const Shared src(picture.pixels), patch(5 * 3, uint8_t{0x5a});
  // A 5 x 3 patch starts 2.5 left of and 1.5 above its position, here at (8, 7), and its last
  // pixel is at (12, 9), exactly on the admitted limit.
  const float position[] = {12 - 1.5f, 9 - 0.5f}, identity[] = {1, 0, 0, 1};
  std::vector<uint8_t> onCpu(5 * 3);
  // The CPU refuses this patch, while the GPU takes it. The two differ on purpose in this test, so
  // the GPU's pixels are checked against the picture instead.
  EXPECT_EQ(orxTransformAffineu8_v2C(src, 12, 9, 12, position, identity, onCpu.data(), 5, 3, 5), 1);
  EXPECT_EQ(orxGpuTransformAffineu8(src, 12, 9, 12, position, identity, patch, 5, 3, 5), 0);
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"TransformAffineu8", {5, 3}}}));
  // Pixel 14 is the last of the 15. It is sampled at (12, 9) and clamped to (11, 8), the picture's
  // last pixel.
  EXPECT_EQ(patch.values()[14], picture.pixels[12 * 9 - 1]);
  EXPECT_EQ(patch.values()[0], picture.pixels[12 * 7 + 8]);

  // A tenth of a pixel further right, the last corner is at x = 12.1 and the patch is refused with
  // 1. The two calls after it get 397 for their arguments: an empty patch, and a stride that needs
  // more than 16 bits.
  const float outside[] = {12 - 1.4f, 9 - 0.5f};
  EXPECT_EQ(orxGpuTransformAffineu8(src, 12, 9, 12, outside, identity, patch, 5, 3, 5), 1);
  EXPECT_EQ(orxGpuTransformAffineu8(src, 12, 9, 12, position, identity, patch, 0, 3, 5), 397);
  EXPECT_EQ(orxGpuTransformAffineu8(src, 12, 9, 12, position, identity, patch, 5, 3, 65536), 397);
}

TEST(Patches, TheFloatPatchReportsFailures) {
  const auto sample = [](Sample& s) {
    const auto src = s.input<uint8_t>(24, 24), patch = s.output<uint8_t>(7, 5);
    const auto position = s.input<float>(2), affine = s.input<float>(4);
    const float values[] = {12.3f, 11.6f, 0.8f, 0.1f, -0.1f, 0.9f};
    std::copy_n(values, 2, position.data);
    std::copy_n(values + 2, 4, affine.data);
    s.call(orxGpuTransformAffineu8, src, 24, 24, src.stride, position, affine, patch, 7, 5, patch.stride);
  };
  // The lines come in the order in which the failing calls first bring them, so moving a step of
  // the host function changes this list.
  EXPECT_EQ(expectStatusKind(failEachCall(sample), kFirstError),
            (Lines{"Failed to create kernels .", "failed to unmap buffer",
                   "Failed to setup transform affine   kernel argments 8.", "Failed to run transform affine   kernel!",
                   "Failed to map dst obj to mem"}));
}

// The patch must be a GPU buffer too, or the call runs on the CPU.
TEST(Patches, TheWrappersLookEveryBufferUp) {
  const Picture<uint8_t> picture = Picture<uint8_t>::random(30, 30);
  const Shared src(picture.pixels);
  const float position[] = {15.2f, 14.7f}, affine[] = {0.9f, 0.1f, -0.2f, 0.8f};
  // The fill value shows a patch that was left unwritten, since the expected one comes from the
  // CPU's own run.
  std::vector<uint8_t> patch(9 * 7, 0x5a), expected(9 * 7);
  EXPECT_EQ(orxTransformAffineu8_v2G(src, 30, 30, 30, position, affine, patch.data(), 9, 7, 9),
            orxTransformAffineu8_v2C(src, 30, 30, 30, position, affine, expected.data(), 9, 7, 9));
  EXPECT_EQ(patch, expected);

  const int32_t fixedPosition[] = {15 << 16, 14 << 16}, fixedAffine[] = {60000, 3000, -9000, 50000};
  std::vector<uint8_t> fixedPatch(64, 0x5a), fixedExpected(64);
  EXPECT_EQ(orxTransformAffine8x8u8G(src, 30, 30, 30, fixedPosition, fixedAffine, fixedPatch.data(), 8), 0);
  orxTransformAffine8x8u8C(src, 30, 30, 30, fixedPosition, fixedAffine, fixedExpected.data(), 8);
  EXPECT_EQ(fixedPatch, fixedExpected);
  // Equal pixels alone would not tell who computed them. The empty list shows that neither wrapper
  // started a kernel, although the source was a GPU buffer.
  EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});
}

TEST(RotatedCopy, OrientationsAndBatches) {
  // Each row of 625 bytes is one 25 x 25 region, and each result is 17 x 17, or 289 bytes. Both
  // lie packed one after the other.
  const Picture<uint8_t> regions = Picture<uint8_t>::random(625, 3);
  const Shared src(regions.pixels), dst(289 * 3);
  const Shared<uint32_t> orientations(std::vector<uint32_t>{1022, 2, 300});
  EXPECT_EQ(tzxGpuCopyRotated17x17(src, dst, orientations, 3), 0);
  // 219 is 3 * 73, and 73 is 289 bytes counted in fours and rounded up.
  EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"CopyRotated", {219}}}));
  const std::vector<uint8_t> found = dst.values();
  for (int i = 0; i < 3; ++i) {
    std::vector<uint8_t> expected(289);
    // The GPU rounds to steps of 4 in a circle of 1024, so the CPU is given the rounded value:
    // (1022 + 2) / 4 is 256, which wraps to 0, (2 + 2) / 4 is 1, and 300 is already step 75.
    const int32_t orientation = i == 0 ? 0 : i == 1 ? 4 : 300;  // 1022 turns to step 0, 2 to step 1.
    orxCopyRotated17x17u8C(&regions.pixels[625 * i], expected.data(), orientation);
    EXPECT_EQ(std::vector(found.begin() + 289 * i, found.begin() + 289 * (i + 1)), expected) << i;
  }
  // Unlike a batch of NCC searches, an empty batch is refused here.
  EXPECT_EQ(tzxGpuCopyRotated17x17(src, dst, orientations, 0), 397);
}

TEST(RotatedCopy, ReportsFailures) {
  const auto sample = [](Sample& s) {
    const auto region = s.input<uint8_t>(625), patch = s.output<uint8_t>(289);
    const auto orientation = s.input<uint32_t>(1);
    orientation[0] = 77;
    s.call(tzxGpuCopyRotated17x17, region, patch, orientation, 1);
  };
  const Lines messages = expectStatusKind(failEachCall(sample), kFirstError);
  // These lines concern a buffer that the call makes for itself and fills through a mapping, not
  // the caller's three.
  EXPECT_EQ(messages,
            (Lines{"Failed to create mem buff.", "Failed to map rxy buf buff.", "Failed to unmap rxy buf buff."}));
}

}  // namespace
}  // namespace orx::test
