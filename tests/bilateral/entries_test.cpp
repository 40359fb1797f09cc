// Refusals and column rules.
#include <cmath>

#include "catalogue/bilateral.h"
#include "tests/support/image_entry.h"

namespace orx::test {
namespace {

// The name is pasted into the entry's own, and __VA_OPT__ adds the comma only when sigmas follow,
// so that the same macro serves entries with and without them.
#define ENTRY(name, ...)                                                               \
  ORX_IMAGE_ENTRY(BilateralFilter##name, orxBilateralFilter##name, a.srcStride, a.dst, \
                  a.dstStride __VA_OPT__(, ) __VA_ARGS__)

// One row per filter size, with the entry in both its forms. The side is also the smallest width
// and height that is accepted.
const struct {
  uint32_t side;
  ImageEntry withTables, withSigmas;
} kDisks[] = {
    {5, ENTRY(5x5u8), ENTRY(5x5u8_v2, 50, 1)},
    {7, ENTRY(7x7u8), ENTRY(7x7u8_v2, 50, 1)},
    {9, ENTRY(9x9u8), ENTRY(9x9u8_v2, 50, 1)},
};

TEST(BilateralEntries, Refusals) {
  for (const auto& [side, withTables, withSigmas] : kDisks) {
    // In turn: one column too few, one row too few, and then a source and a destination stride one
    // byte short of a row of 16.
    const std::vector<ImageArguments> calls = {{side - 1, side}, {side, side - 1}, {16, 16, 15}, {16, 16, 16, 15}};
    const std::string limit = std::to_string(side - 1);
    expectRefusals(withTables.refusals(
        calls,
        "src && dst && srcWidth && srcHeight && (srcStride >=srcWidth) && (dstStride >=srcWidth) && srcWidth > " +
            limit + " && srcHeight > " + limit));
    expectRefusals(withSigmas.refusals(calls));
  }
  // The recursive filter has no window, so only empty sizes and a short stride are tried.
  expectRefusals(ENTRY(Recursiveu8, 1, 1).refusals({{0, 8}, {8, 0}, {8, 8, 7}}));

  for (auto* entry : {orxBilateralFilter7x7u8_v2, orxBilateralFilterRecursiveu8}) {
    // NaN needs its own case because a test such as sigma <= 0 is false for it. Each bad value is
    // tried in both positions, with a valid 1 in the other.
    for (const float sigma : {0.0f, -1.0f, NAN}) {
      EXPECT_EQ(entry(fakePointer(), 16, 16, 0, fakePointer(), 0, sigma, 1), ORVIX_BAD_ARGUMENT);
      EXPECT_EQ(entry(fakePointer(), 16, 16, 0, fakePointer(), 0, 1, sigma), ORVIX_BAD_ARGUMENT);
    }
  }
}

TEST(BilateralEntries, ColumnRules) {
  for (const auto& [side, withTables, withSigmas] : kDisks) {
    // With tables, one row beyond 176 by 144 changes the rule, and a wide stride does not. With
    // sigmas, even the smallest image falls under kAlways.
    expectColumnRules({
        {withTables({176, 145}), kAlways, true},
        {withTables({177, 145}), kAlways, true},
        {withTables({176, 144, 640}), kIfWaived, true},
        {withTables({side, side}), kIfWaived, true},
        {withSigmas({side, side}), kAlways, true},
    });
  }
}

}  // namespace
}  // namespace orx::test
