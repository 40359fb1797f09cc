/*
 * Tests the block storage and the sequence built on top of it. Storage hands out pieces of
 * fixed-size blocks and starts a new block when a piece does not fit; a sequence keeps its
 * elements in such blocks and is read by copying, by index or with a reader. GuardedScratch counts
 * the blocks that are borrowed and can refuse one, which shows both their return and the behaviour
 * on failure.
 */
#include <numeric>

#include "support/block_storage.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

// The largest request that one block can serve; the data begin 16 bytes into the block.
constexpr int32_t kPayload = 65392;

Index offsetIn(const orxMemBlock* block, const void* address) {
  return static_cast<const std::byte*>(address) - reinterpret_cast<const std::byte*>(block);
}

template <class Allocate>
void checkAllocationRule(orxMemStorage* storage, Allocate allocate) {
  const struct {
    int32_t size;
    Index offset;
  } kRequests[] = {{100, 16}, {5, 116}, {30000, 124}, {40000, 16}, {kPayload - 40000, 40016}, {1, 16}, {kPayload, 16}};
  // Offsets are rounded up to 4: after 5 bytes at 116 the next piece starts at 124, not 121. 40000
  // bytes no longer fit behind that one and open a second block, which the fifth request fills to
  // its last byte. The last two requests open a block each, four in all.
  for (const auto [size, offset] : kRequests) {
    const void* const address = allocate(storage, size);
    EXPECT_EQ(offsetIn(storage->last_block, address), offset) << size;
  }
  EXPECT_EQ(storage->first_block->next->next, storage->last_block->previous);

  LogCapture log;
  for (const int32_t size : {0, -1, kPayload + 1}) EXPECT_EQ(allocate(storage, size), nullptr);
  // Three sizes are refused but only two of them are reported.
  EXPECT_EQ(log.take(), Lines(2, errorLine("Too large memory block is requested")));
}

TEST(Storage, BothKindsCarveTheirBlocksAlike) {
  GuardedScratch scratch;
  orxMemStorage borrowed;
  orxInitMemStorage(&borrowed);
  checkAllocationRule(&borrowed, orxAllocateMemBlock);
  EXPECT_EQ(scratch.outstanding(), 4u);
  orxDeInitMemStorage(&borrowed);
  EXPECT_EQ(scratch.outstanding(), 0u);

  orxMemStorage* owned = allocateMemStorage();
  checkAllocationRule(owned, allocateMemBlock);
  freeMemStorage(&owned);
  EXPECT_EQ(owned, nullptr);
}

TEST(Sequence, EveryWayOfReadingCrossesBlocks) {
  GuardedScratch scratch;
  std::vector<int32_t> values(20000);
  std::iota(values.begin(), values.end(), 7);
  Sequence<int32_t> sequence;
  sequence.push(-1);
  // Assigning replaces the -1 pushed before, as the comparisons with values below show.
  sequence.assign(values.data(), values.size() - 1);
  sequence.push(values.back());
  // A block holds 65392 / 4 = 16348 elements, so 20000 need two.
  EXPECT_EQ(scratch.outstanding(), 2u);

  std::vector<int32_t> copied(sequence.size()), indexed, read;
  sequence.copyTo(copied.data());
  orxSeqReader reader;
  orxStartReadSeq(sequence.get(), &reader);
  for (int32_t i = 0; i < sequence.size(); ++i, orxNextSeqElem(&reader, 4)) {
    indexed.push_back(sequence[i]);
    read.push_back(*reinterpret_cast<int32_t*>(reader.ptr));
  }
  EXPECT_TRUE(copied == values && indexed == values && read == values);

  // The loop has already stepped once beyond the last element; a further step must not move the
  // reader.
  const std::byte* const last = reader.ptr;
  orxNextSeqElem(&reader, kPayload);
  EXPECT_EQ(reader.ptr, last);

  // Steps back stay in the block's elements: as far as its first one, and not past it.
  orxStartReadSeq(sequence.get(), &reader);
  orxNextSeqElem(&reader, 8);
  const std::byte* const first = reader.ptr - 8;
  // From the third element, -12 would land four bytes before the first, and INT32_MIN has no
  // positive counterpart in 32 bits.
  for (const int32_t step : {-12, INT32_MIN, -8}) orxNextSeqElem(&reader, step);
  EXPECT_EQ(reader.ptr, first);
}

TEST(Sequence, FailuresLeaveWhatWasStored) {
  GuardedScratch scratch;
  LogCapture log;
  const std::vector<int32_t> values(20000);
  Sequence<int32_t> sequence;
  orxSeqPushMulti(sequence.get(), nullptr, -5);
  // The first block is still granted and the second is refused.
  scratch.refuseBorrow(1);
  sequence.assign(values.data(), values.size());
  orxSeqPushMulti(sequence.get(), values.data(), 1);
  orxSeqPopMulti(sequence.get(), nullptr, sequence.size() + 1);
  orxSeqPopMulti(sequence.get(), nullptr, -5);
  for (const int32_t index : {-1, sequence.size()}) EXPECT_EQ(orxGetSeqElem(sequence.get(), index), nullptr);
  // The elements that filled the first block stay, 16348 of 20000, and the failing calls after
  // that change nothing.
  EXPECT_EQ(sequence.size(), kPayload / 4);
  EXPECT_EQ(log.take(),
            (Lines{errorLine("NULL storage pointer"), errorLine("cannot allocate new block"),
                   errorLine("seq is not clear or initialized"), errorLine("require too pop too much elements"),
                   errorLine("bad index"), errorLine("bad index")}));

  for (const int32_t elemSize : {0, kPayload + 1}) {  // No element fits into a block.
    Sequence<int32_t> unfit;
    orxInitSeq(unfit.get(), elemSize, unfit.get()->storage);
    unfit.assign(values.data(), 1);
    unfit.push(0);
    unfit.copyTo(nullptr);
    EXPECT_EQ(unfit.size(), 0);
  }
}

}  // namespace
}  // namespace orx::test
