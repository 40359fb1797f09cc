/*
 * Exercises the aligned heap allocator and the shared memory allocator, the latter through a fake
 * ion that counts what is held. Requests go through orxMemAlloc and orxMemFree: an installed
 * shared allocator serves those it can, and the heap serves the rest. The installed allocator is
 * global state, so the fixture installs the DSP one before a test and afterwards removes it and
 * checks that the fake holds nothing.
 */
#include <cstring>

#include "platform/dsp_memory.h"
#include "platform/shared_memory.h"
#include "tests/fakes/ion.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

uintptr_t address(const void* block) { return reinterpret_cast<uintptr_t>(block); }

TEST(Heap, ServesEveryPowerOfTwo) {
  for (uint32_t alignment : {0, 1, 2, 16, 128, 256, 4096, 65536}) {
    // Several at once, so that the blocks lie at different distances from a boundary.
    std::vector<uint8_t*> blocks;
    for (uint32_t size = 0; size < 300; size += 13) {
      auto* block = static_cast<uint8_t*>(size % 2 ? orxMemAlign(size, alignment) : orxMemAlloc(size, alignment));
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(address(block) % std::max(alignment, 1u), 0u);
      // Alignments up to 128 leave a small number in the byte before the block, for example 2 to
      // 17 for alignment 16. At 256 the upper bound of 257 would not fit in a byte, so larger
      // alignments skip this check.
      EXPECT_TRUE(alignment > 128 || (block[-1] >= 2 && block[-1] <= std::max(alignment, 1u) + 1));
      std::memset(block, 0xff, size);
      blocks.push_back(block);
    }
    // Odd indices came from orxMemAlign, even ones from orxMemAlloc. Choosing by thirds makes both
    // free functions meet blocks from both allocators.
    for (size_t i = 0; i < blocks.size(); ++i) (i % 3 ? orxMemFree : orxMemAlignFree)(blocks[i]);
  }
  orxMemFree(nullptr);
  orxMemAlignFree(nullptr);
}

TEST(Heap, RefusesOddAlignmentsAndSizesThatWrap) {
  EXPECT_EQ(orxMemAlloc(100, 24), nullptr);
  EXPECT_EQ(orxMemAlign(UINT64_MAX - 8, 16), nullptr);
  // Size plus alignment is exactly 2^64 here, which wraps to 0.
  EXPECT_EQ(orxMemAlign(uint64_t{1} << 63, uint64_t{1} << 63), nullptr);
}

class SharedMemory : public testing::Test {
  void SetUp() override { orxInitSharedMem(ORVIX_HW_DSP); }
  void TearDown() override {
    ion::failAt(ion::Step::kNone);
    orxDeInitSharedMem();
    EXPECT_EQ(ion::heldResources(), 0u);
  }
};

TEST_F(SharedMemory, IsWholePagesOfIonRegisteredWithTheDsp) {
  // Size asked for, length expected, alignment expected. A size of 12289 is one byte over three
  // pages, so it takes four, 16384.
  const std::array<uint32_t, 3> cases[] = {{100, 4096, 4096},        {12288, 12288, 4096},
                                           {12289, 16384, 16384},    {65536, 65536, 65536},
                                           {300000, 303104, 262144}, {5 << 20, 5 << 20, 1 << 20}};
  for (const auto& [size, length, alignment] : cases) {
    void* block = orxMemAlloc(size, 16);
    ASSERT_EQ(address(block) % 4096, 0u);
    // Writes the full rounded length, not just the size asked for, so the mapping must cover whole
    // pages.
    std::memset(block, 1, length);
    EXPECT_EQ(ion::buffers(), (std::vector<ion::Buffer>{{length, alignment, 0x2000000, 1}}));
    ASSERT_EQ(ion::registrations().size(), 1u);
    EXPECT_EQ(ion::registrations()[0].address, block);
    EXPECT_EQ(ion::registrations()[0].size, static_cast<int>(length));
    EXPECT_EQ(ion::openDescriptors(), 2u);
    EXPECT_EQ(ion::mappings(), 1u);
    orxMemFree(block);
    EXPECT_EQ(orxSharedMemFreeQ(block), -1);
  }
  EXPECT_EQ(orxSharedMemFreeQ(nullptr), -1);
  orxMemFree(orxSharedMemAllocQ(1, 1));
}

TEST_F(SharedMemory, FallsBackToTheHeap) {
  const auto expectHeapBlock = [](uint32_t size, uint32_t alignment) {
    // The count must be the same while the block is live, which shows that the block is not from
    // ion and that a failed attempt left nothing behind.
    const size_t held = ion::heldResources();
    void* block = orxMemAlloc(size, alignment);
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(ion::heldResources(), held);
    orxMemFree(block);
  };
  LogCapture log;
  // An empty request and an alignment above a page go to the heap without a log line.
  expectHeapBlock(0, 16);
  expectHeapBlock(100, 8192);

  // The allocator tracks at most 128 live blocks, so the request after these goes to the heap,
  // also silently.
  std::array<void*, 128> blocks;
  for (void*& block : blocks) block = orxMemAlloc(1, 1);
  EXPECT_EQ(ion::buffers().size(), blocks.size());
  expectHeapBlock(100, 16);
  for (void* block : blocks) orxMemFree(block);
  EXPECT_EQ(log.take(), Lines{});

  for (const auto& [step, text] : {std::pair{ion::Step::kOpen, "Open ion device failed"},
                                   {ion::Step::kAllocate, "ION alloc length 4096 12"},
                                   {ion::Step::kShare, "ION map call failed -1"},
                                   {ion::Step::kMap, "mmap call failed 1"}}) {
    ion::failAt(step);
    expectHeapBlock(100, 16);
    EXPECT_EQ(log.take(), Lines{errorLine(std::string("mem_alloc_ion : ") + text)});
  }
}

TEST_F(SharedMemory, TheGpuAllocatorComesFirstAndNoFlagChangesNothing) {
  orxInitSharedMem(0);
  EXPECT_EQ(pporxSharedMemAlloc->load(), &orxSharedMemAllocQ);
  EXPECT_EQ(orxSharedMemFreeR_.load(), &orxSharedMemFreeQ);
  orxInitSharedMem(ORVIX_HW_DSP | ORVIX_HW_GPU);
  EXPECT_TRUE(orxSharedMemAlloc_ && orxSharedMemAlloc_ != &orxSharedMemAllocQ);
  orxCleanUp();
  EXPECT_FALSE(orxSharedMemAlloc_ || orxSharedMemFree_ || orxSharedMemAllocR_ || orxSharedMemFreeR_);
}

TEST_F(SharedMemory, BlocksOutliveTheirAllocator) {
  // One block is freed under another allocator, one with none installed, and one after the DSP
  // allocator is back.
  void* blocks[] = {orxMemAlloc(1, 1), orxMemAlloc(1, 1), orxMemAlloc(1, 1)};
  orxInitSharedMem(ORVIX_HW_GPU);
  orxMemFree(blocks[1]);
  EXPECT_EQ(ion::buffers().size(), 2u);
  orxCleanUp();
  orxMemFree(blocks[0]);
  EXPECT_EQ(ion::buffers().size(), 1u);
  orxInitSharedMem(ORVIX_HW_DSP);
  orxMemFree(blocks[2]);
}

TEST_F(SharedMemory, ABlockThatItsAllocatorDisownsNeverReachesTheHeap) {
  static int refusals;
  refusals = 0;
  // The fake address is not a heap block, so passing it on to the heap after the refusal would be
  // an invalid free. The negative result is the refusal.
  orxSharedMemAlloc_ = [](uint32_t, uint32_t) { return fakePointer<void>(); };
  orxSharedMemFree_ = [](void*) { return -++refusals; };
  void* block = orxMemAlloc(1, 1);
  orxCleanUp();
  orxMemFree(block);
  EXPECT_EQ(refusals, 1);
}

}  // namespace
}  // namespace orx::test
