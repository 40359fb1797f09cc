/*
 * Runs the dilating and eroding window filters on random images and compares the output with
 * byDefinition, a slow search of the whole window that serves as the reference. The 3x3 entries
 * write to a second picture, the NxN ones overwrite their source. Further tests give the interior
 * kernel images that have no interior, and let the scratch lender refuse so that only the
 * requested size is examined.
 */
#include "catalogue/morphology.h"
#include "cpu/morphology/window3x3.h"
#include "sirvek/morphology/any_window.h"
#include "support/scratch.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

using Grey = Picture<uint8_t>;

constexpr std::pair<uint32_t, uint32_t> kSizes[] = {{1, 1},  {1, 7},  {21, 1},  {2, 2},   {3, 3},   {9, 4}, {10, 5},
                                                    {17, 2}, {18, 6}, {15, 19}, {16, 16}, {35, 27}, {75, 9}};

// Every window searched in full. `outside`, if any, joins those that leave the image.
Grey byDefinition(const Grey& src, bool dilate, Index radius, std::optional<uint8_t> outside = {}) {
  const Index width = src.width, height = src.height;
  return Grey::from(width, height, [&](Index x, Index y) {
    // Starting from the centre pixel makes radius 0, for N of 0 or 1, return the image unchanged.
    uint8_t result = src(x, y);
    const auto join = [&](uint8_t value) { result = dilate ? std::max(result, value) : std::min(result, value); };
    for (Index v = std::max<Index>(y - radius, 0); v <= y + radius && v < height; ++v) {
      for (Index u = std::max<Index>(x - radius, 0); u <= x + radius && u < width; ++u) join(src(u, v));
    }
    // One join is enough, as a repeated value changes neither minimum nor maximum. With radius 1,
    // x = 0 gives 0 < 1 and joins, x = 1 alone does not.
    if (outside && std::min({x, y, width - 1 - x, height - 1 - y}) < radius) join(*outside);
    return result;
  });
}

ORX_TEST_COLUMNS(Morphology, Windows3x3) {
  for (const auto& [width, height] : kSizes) {
    const Grey src = Grey::random(width, height);
    for (const bool dilate : {true, false}) {
      Grey dst(width, height);
      (dilate ? orxFilterDilate3x3u8 : orxFilterErode3x3u8)(src, width, height, dst);
      EXPECT_EQ(dst, byDefinition(src, dilate, 1));

      // A fill of 0 could never alter a maximum, nor 255 a minimum; these values can, so a wrongly
      // applied border shows.
      const uint8_t value = dilate ? 215 : 40;
      for (const orxBorderType border : {ORVIX_BORDER_DEFAULT, ORVIX_BORDER_FILL, ORVIX_BORDER_CLAMP}) {
        const auto entry = dilate ? orxFilterDilate3x3u8_v3 : orxFilterErode3x3u8_v3;
        EXPECT_EQ(entry(src, width, height, 0, dst, 0, border, value), ORVIX_SUCCESS);
        // Clamping repeats edge pixels that the cut window already holds, so it must match the
        // default.
        EXPECT_EQ(dst,
                  border == ORVIX_BORDER_FILL ? byDefinition(src, dilate, 1, value) : byDefinition(src, dilate, 1));
      }
    }
  }
}

TEST(Morphology, TheExportedKernelErodesOnlyTheInterior) {
  const Grey src = Grey::random(9, 6);
  Grey dst(9, 6, 77), expected = dst;
  for (const uint32_t tooSmall : {0, 1, 2}) {
    erodeCenterPart3x3u8_L_S_R_F(&src(0, 1), tooSmall, 6, 9, &dst(0, 1), 9);
    erodeCenterPart3x3u8_L_S_R_F(&src(0, 1), 9, tooSmall, 9, &dst(0, 1), 9);
  }
  EXPECT_EQ(dst, expected);

  erodeCenterPart3x3u8_L_S_R_F(&src(0, 1), 9, 6, 9, &dst(0, 1), 9);
  // The frame of expected keeps 77, which catches writes outside the 7 x 4 interior.
  copy(byDefinition(src, false, 1).view().crop(1, 1, 7, 4), expected.view().crop(1, 1, 7, 4));
  EXPECT_EQ(dst, expected);
}

using AnyWindow = slot::FilterDilateNxNu8::Function;

void expectEveryWindow(AnyWindow* body, bool dilate) {
  for (const auto& [width, height] : kSizes) {
    const Grey src = Grey::random(width, height);
    // The radius is N / 2, so 2 and 3 must agree; 0x80000000 covers the whole image.
    for (const uint32_t N : {0u, 1u, 2u, 3u, 4u, 8u, 9u, 10u, 31u, 0x80000000u}) {
      Grey image = src;
      ASSERT_EQ(body(image, width, height, width, N, image, width), ORVIX_SUCCESS);
      ASSERT_EQ(image, byDefinition(src, dilate, N / 2)) << "N = " << N;
    }
  }
}

ORX_TEST_COLUMNS(Morphology, WindowsOfAnySizeInPlace) {
  expectEveryWindow(orxFilterDilateNxNu8, true);
  expectEveryWindow(orxFilterErodeNxNu8, false);
}

#if ORX_HAVE_NEON
TEST(Morphology, BothNeonMethodsServeEveryWindow) {
  for (AnyWindow* body : {orxFilterDilateNxNu8V_New, orxFilterDilateNxNu8V_Old}) expectEveryWindow(body, true);
  for (AnyWindow* body : {orxFilterErodeNxNu8V_New, orxFilterErodeNxNu8V_Old}) expectEveryWindow(body, false);
}
#endif

ORX_TEST_COLUMNS(Morphology, ScratchSizesDoNotWrap) {
  static uint64_t requested;
  const Override lender(orxGetScratchBufferAligned_,
                        [](uint64_t size, uint64_t) -> void* { return requested = size, nullptr; });
  for (const uint32_t side : {65536u, UINT32_MAX}) {
    for (const uint32_t N : {3u, 9u, UINT32_MAX}) {
      // A refusal without any request leaves the maximum here and passes the check below.
      requested = UINT64_MAX;
      EXPECT_EQ(orxFilterErodeNxNu8(fakePointer(), side, side, 0, N, fakePointer(), 0), ORVIX_NO_MEMORY);
      // In 32 bits 65536 * 65536 would wrap to 0.
      EXPECT_GE(requested, uint64_t{side} * side);
    }
  }
}

}  // namespace
}  // namespace orx::test
