#include "catalogue/pyramid.h"

#include "cpu/pyramid/levels.h"
#include "tests/support/entry_rules.h"

namespace orx::test {
namespace {

using pyramid::imageOf;
using Shape = std::array<uint32_t, 3>;

Shape shapeOf(const orxPyramidLevel_v2& level) { return {level.width, level.height, level.stride}; }

TEST(Pyramid, LevelSizes) {
  orxPyramidLevel_v2 levels[6];
  ASSERT_EQ(orxPyramidAllocate_v3(levels, 641, 481, 0, 1, 16, 3, 0, 0), ORVIX_SUCCESS);
  EXPECT_EQ(levels[0].ptr, nullptr);
  EXPECT_EQ(shapeOf(levels[1]), (Shape{321, 241, 336}));
  EXPECT_EQ(shapeOf(levels[2]), (Shape{161, 121, 176}));
  orxPyramidDelete_v2(levels, 3, 3);  // From the end: nothing.
  EXPECT_NE(levels[2].ptr, nullptr);
  orxPyramidDelete_v2(levels, 3, 0);
  EXPECT_EQ(levels[2].ptr, nullptr);

  ASSERT_EQ(orxPyramidAllocate_v3(levels, 640, 480, 0, 2, 8, 6, 1, 1), ORVIX_SUCCESS);
  const Shape expected[] = {{640, 480, 1280}, {539, 404, 1088}, {453, 340, 912},
                            {381, 286, 768},  {320, 240, 640},  {270, 202, 544}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(shapeOf(levels[i]), expected[i]);
  orxPyramidDelete_v2(levels, 6, 0);
}

TEST(Pyramid, LevelsOfFourGibibytesAreNotAllocated) {
  orxPyramidLevel packed[2];
  orxPyramidLevel_v2 levels[2];
  EXPECT_EQ(orxPyramidAllocate(packed, 65537, 65536, 1, 2, 1), -1);
  EXPECT_EQ(orxPyramidAllocate_v2(levels, 131074, 131072, 0, 1, 2, 0), -1);
  EXPECT_EQ(orxPyramidAllocate_v3(levels, 4, 4, 0, 1, 1u << 31, 2, 0, 1), ORVIX_NO_MEMORY);
  EXPECT_EQ(levels[0].ptr, nullptr);
}

// Smoothing keeps a ramp, and halving doubles its slope.
ORX_TEST_COLUMNS(Pyramid, EachLevelAndItsGradientComeFromTheLevelBefore) {
  const auto ramp = Picture<uint8_t>::from(48, 40, [](Index x, Index y) { return 2 * x + y; });
  orxPyramidLevel images[3], dx[3], dy[3];
  ASSERT_EQ(orxPyramidAllocate(images, 48, 40, 1, 3, 0) | orxPyramidAllocate(dx, 48, 40, 2, 3, 1) |
                orxPyramidAllocate(dy, 48, 40, 2, 3, 1),
            0);
  ASSERT_EQ(orxPyramidCreateu8(ramp, 48, 40, 3, images), 0);
  ASSERT_EQ(orxPyramidSobelGradientCreatei16(images, dx, dy, 3), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(imageOf(images[i])(5, 4), 14 << i);
    EXPECT_EQ(imageOf<int16_t>(dx[i])(5, 4), 2 << i);
    EXPECT_EQ(imageOf<int16_t>(dy[i])(5, 4), 1 << i);
  }
  orxPyramidDelete(images, 3, 1);
  EXPECT_EQ(orxPyramidSobelGradientCreatei16(images, dx, dy, 3), -1);
  EXPECT_EQ(orxPyramidCreateu8(ramp, 48, 40, 3, images), -1);
  for (auto* plane : {dx, dy}) orxPyramidDelete(plane, 3, 0);
}

ORX_TEST_COLUMNS(Pyramid, TheSmallestLevelsAreFilledToo) {
  const Picture<uint8_t> flat(4, 16, 77);
  for (const int form : {0, 1, 2}) {
    const uint32_t count = form == 2 ? 3 : 12;
    orxPyramidLevel_v2 levels[12];
    ASSERT_EQ(orxPyramidAllocate_v3(levels, 4, 16, 0, 1, 8, count, form == 1, 0), ORVIX_SUCCESS);
    for (uint32_t i = 1; i < count; ++i) fill(imageOf<uint8_t>(levels[i]), 0);
    ASSERT_EQ(form == 2 ? orxPyramidCreateu8_v2(flat, 4, 16, 0, count, levels)
                        : orxPyramidCreateu8_v3(flat, 4, 16, 0, count, form, levels),
              0);
    EXPECT_EQ(levels[0].ptr, flat.pixels.data());
    EXPECT_EQ(imageOf(levels[count - 1])(0, 0), 77) << form;
    EXPECT_EQ(orxPyramidCreateu8_v3(flat, 4, 16, 0, 1, 0, levels), ORVIX_SUCCESS);  // Level 0 is the source itself.
    EXPECT_EQ(orxPyramidCreateu8_v3(flat, 4, 15, 0, 1, 0, levels), ORVIX_FAILURE);
    orxPyramidDelete_v2(levels, count, 1);
  }
}

uint8_t* const kBytes = fakePointer();
float* const kFloats = fakePointer<float>();
orxPyramidLevel* const kPacked = fakePointer<orxPyramidLevel>();
orxPyramidLevel_v2* const kStrided = fakePointer<orxPyramidLevel_v2>();

TEST(Pyramid, EntriesRefuseAndLower) {
  expectRefusals({
      {ORX_CALL(PyramidAllocate_v3, kStrided, 8, 8, 0, 1, 0, 2, 0, 0)},
      {ORX_CALL(PyramidAllocate_v3, kStrided, 1u << 30, 8, 8, 4, 8, 2, 0, 0)},
      {ORX_CALL(PyramidCreateu8, kBytes, 642, 480, 3, kPacked)},
      {ORX_CALL(PyramidCreateu8, kBytes, 640, 480, 33, kPacked)},
      {ORX_CALL(PyramidCreatef32_v2, kFloats, 1u << 30, 480, 64, 2, kStrided)},
  });
  expectRefusals({
      {ORX_CALL(PyramidDelete, kPacked, 2, 3), "pyr && ((signed)startLevel >= 0) && (startLevel <= numLevels)"},
  });
  expectColumnRules({
      {ORX_CALL(PyramidCreatef32, kFloats, 90, 72, 2, kPacked), kAlways, false},
      {ORX_CALL(PyramidCreatef32, kFloats, 88, 72, 2, kPacked), kIfWaived, false},
      {ORX_CALL(PyramidCreateu8_v2, kBytes, 8, 8, 9, 2, kStrided), kIfWaived, true},
      {ORX_CALL(PyramidCreateu8_v2, kBytes, 8, 8, 8, 2, kStrided), kIfWaived, false},
  });
}

}  // namespace
}  // namespace orx::test
