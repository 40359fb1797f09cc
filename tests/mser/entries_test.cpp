// The limits of a handle, refusals and column rules.
#include <cmath>

#include "tests/mser/handle.h"
#include "tests/support/entry_rules.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

TEST(MserEntries, HandlesAreMadeWithinTheLimitsOnly) {
  constexpr mser::Criteria kGood = {2, 10, 100, 0.5f, 0.2f};
  // The criteria are delta, least size, largest size, largest variation and least diversity. A 51
  // x 6 image has 49 * 4 = 196 interior pixels: a least size of 195 passes and 196 is refused. The
  // largest size must exceed the least by 2 or more, as 195 and 197 pass but 10 and 11 do not. Cut
  // to 16 bits, 65536 + 64 would look like a valid width of 64.
  const struct {
    uint32_t width, height;
    mser::Criteria criteria;
    bool made;
  } cases[] = {
      {51, 6, kGood, true},
      {50, 6, kGood, false},
      {51, 5, kGood, false},
      {8160, 6, kGood, true},
      {8161, 6, kGood, false},
      {65536 + 64, 6, kGood, false},
      {64, 65536 + 6, kGood, false},
      {51, 6, {255, 195, 197, 0.1f, 255}, true},
      {51, 6, {0, 10, 100, 1, 0}, false},
      {51, 6, {256, 10, 100, 1, 0}, false},
      {51, 6, {1, 196, 300, 1, 0}, false},
      {51, 6, {1, 10, 11, 1, 0}, false},
      {51, 6, {1, 10, 100, 0, 0}, false},
      {51, 6, {1, 10, 100, NAN, 0}, false},
      {51, 6, {1, 10, 100, 1, 256}, false},
      {51, 6, {1, 10, 100, 1, NAN}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    LogCapture log;
    EXPECT_EQ(makeMser(c.width, c.height, c.criteria) != nullptr, c.made);
    const Lines lines = log.take();
    // A refusal logs two lines, the last of them fixed; stopping here keeps lines[1] from being
    // read when it is absent.
    ASSERT_EQ(lines.size(), c.made ? 0u : 2u);
    EXPECT_TRUE(c.made || lines[1] == errorLine("Failed to initialize MSER handle!"));
  }
}

void* const kHandle = fakePointer(64);
uint32_t* const kWords = fakePointer<uint32_t>();

// Only boxes varies: null must be refused, while a fake pointer lets the choice of column be
// observed.
Invocation runWith(uint16_t* boxes) {
  return ORX_CALL(Mseru8_v2, kHandle, fakePointer(), 64, 8, 0, 9, kWords, boxes, kWords, 99, fakePointer<uint16_t>());
}

TEST(MserEntries, NullPointersAreRefused) {
  expectRefusals({
      {ORX_CALL(MserInit, 64, 8, 1, 1, 9, 1, 0, nullptr)},
      {ORX_CALL(MserRelease, nullptr), "mserHandle"},
      {runWith(nullptr)},
      {ORX_CALL(Mseru8, kHandle, fakePointer(), 64, 8, 0, 9, kWords, kWords, 99, nullptr),
       "mserHandle && srcPtr && numContours && numPointsInContour && pointsArray"},
  });
}

TEST(MserEntries, AHandleOfTheCpuNeverGoesToTheDsp) {
  const Override checks(HW_constraint_checks_enable, 1);
  EXPECT_EQ(runWith(fakePointer<uint16_t>()).run(ORX_IMPL_CDSP).column, ORX_IMPL_NEON);
  EXPECT_EQ(ORX_CALL(MserRelease, kHandle).run(ORX_IMPL_CDSP).column, ORX_IMPL_NEON);
}

}  // namespace
}  // namespace orx::test
