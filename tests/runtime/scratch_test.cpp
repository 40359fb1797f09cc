/*
 * Checks scratch buffers lent from the plain heap and from the pool. A marker stored 16 bytes
 * before the data tells which of them lent a buffer, and the release goes by it. The pool counts
 * its users: orxMemInit and orxMemInitPreAlloc add one, orxMemDeInit removes one, and the last one
 * out ends it. Pooled buffers must be returned before that.
 */
#include "support/scratch.h"

#include <cstring>

#include "platform/scratch_pool.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

constexpr uint64_t kPlain = 0xabababab, kPooled = 0xcdcdcdcd;

uint64_t markerOf(const Scratch<uint8_t>& buffer) { return loadUnaligned<uint64_t>(buffer.data() - 16); }

// Where a borrow lands.
const void* borrow(uint64_t size, uint64_t alignment = 16) { return Scratch<uint8_t>(size, alignment).data(); }

void checkLenders(uint64_t marker) {
  for (uint64_t size : {0, 1, 1000, 999}) {
    for (uint64_t alignment : {0, 1, 8, 24, 64, 4096}) {
      const Scratch<uint8_t> buffer(size, alignment);
      const auto unaligned = Scratch<uint8_t>::unaligned(size);
      ASSERT_TRUE(buffer && unaligned);
      // Alignments of 0 and 24 are accepted, but no boundary is promised for them.
      EXPECT_TRUE(!std::has_single_bit(alignment) || reinterpret_cast<uintptr_t>(buffer.data()) % alignment == 0);
      std::memset(buffer.data(), 0xff, size);
      std::memset(unaligned.data(), 0xff, size);
      EXPECT_EQ(markerOf(buffer), marker);
      EXPECT_EQ(markerOf(unaligned), marker);
    }
  }
  EXPECT_EQ(borrow(UINT64_MAX - 20), nullptr);
  EXPECT_FALSE(Scratch<uint8_t>::unaligned(UINT64_MAX - 3));
}

TEST(Scratch, IsLentWithAndWithoutThePool) {
  checkLenders(kPlain);
  // It is returned at the end of the test, after the pool has come and gone, and must still go
  // back to the heap.
  const Scratch<uint8_t> lentBeforeThePool(10);
  orxMemInit();
  checkLenders(kPooled);
  orxMemDeInit();

  // The word 16 bytes before this address is 0, neither marker, so the release must leave the
  // block alone.
  uint64_t foreign[4] = {};
  orxReleaseScratchBuffer_(&foreign[2]);
  orxReleaseScratchBuffer_(nullptr);
}

TEST(Scratch, ThePoolKeepsABlockUntilALargerOneIsHad) {
  orxMemInit();
  const void* first = borrow(1000);
  EXPECT_EQ(borrow(500), first);
  // A failed request must not cost the pool the block it already has.
  EXPECT_EQ(borrow(UINT64_MAX), nullptr);
  EXPECT_EQ(borrow(1000), first);
  EXPECT_NE(borrow(1001), first);
  orxMemDeInit();
}

TEST(Scratch, ThePoolLendsThirtyTwoBuffers) {
  orxMemInit();
  std::vector<Scratch<uint8_t>> buffers;
  for (int i = 0; i < 32; ++i) EXPECT_TRUE(buffers.emplace_back(8));
  EXPECT_EQ(borrow(8), nullptr);
  buffers.pop_back();
  EXPECT_NE(borrow(8), nullptr);
  // The buffers go back first because orxMemDeInit waits for those still lent.
  buffers.clear();
  orxMemDeInit();
}

TEST(Scratch, ThePoolLastsUntilItsLastUserLeaves) {
  // The user count runs 0, 1, 2, 1, 0, 0, 1, 0. A surplus orxMemDeInit must not take it below
  // zero, or the next orxMemInit would not switch the pool on.
  const std::pair<std::function<void()>, bool> steps[] = {
      {orxMemDeInit, false}, {orxMemInit, true},    {[] { orxMemInitPreAlloc(0); }, true},
      {orxMemDeInit, true},  {orxMemDeInit, false}, {orxMemDeInit, false},
      {orxMemInit, true},    {orxMemDeInit, false},
  };
  for (const auto& [step, on] : steps) {
    step();
    EXPECT_EQ(CPU_initflag, on);
    EXPECT_EQ(markerOf(Scratch<uint8_t>(1)), on ? kPooled : kPlain);
  }
}

TEST(Scratch, PreallocationIsCappedAtOneLargeFrame) {
  constexpr uint64_t kCap = 33'177'600;
  EXPECT_EQ(orxMemInitPreAlloc(40'000'000), 0);
  const void* block = borrow(1);
  // Landing on the same block shows that the cap was really allocated. One byte more needs a new
  // block, so the 40,000,000 asked for was cut down.
  EXPECT_EQ(borrow(kCap), block);
  EXPECT_NE(borrow(kCap + 1), block);
  orxMemDeInit();
}

}  // namespace
}  // namespace orx::test
