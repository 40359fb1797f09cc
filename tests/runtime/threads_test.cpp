// What several threads may do at once. The thread sanitizer runs these too.
#include <atomic>
#include <cstring>
#include <random>
#include <thread>

#include "dispatch/modes.h"
#include "platform/shared_memory.h"
#include "support/numeric.h"
#include "support/scratch.h"
#include "tests/fakes/ion.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

constexpr int kThreads = 4;

// Runs `step(thread, round)` on every thread.
void inParallel(int rounds, const std::function<void(int, int)>& step) {
  // The threads are joined when this vector is destroyed, before the function returns, so the
  // captured references stay valid.
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] {
      for (int round = 0; round < rounds; ++round) step(thread, round);
    });
  }
}

TEST(Threads, BorrowWhileThePoolComesAndGoes) {
  inParallel(2000, [](int thread, int round) {
    // Two threads keep starting and leaving the pool, while the other two borrow from whichever
    // lender is current.
    const bool user = thread < 2;
    if (user) orxMemInit();
    {
      const Scratch<uint8_t> buffer(64 + round % 50);
      ASSERT_TRUE(buffer);
      // A buffer lent to two threads at once would show a foreign value in the count.
      std::ranges::fill(buffer.span(), thread);
      EXPECT_EQ(std::ranges::count(buffer.span(), thread), std::ssize(buffer.span()));
    }
    // The buffer has gone back by now. Otherwise the last user to leave would wait for its own
    // buffer.
    if (user) orxMemDeInit();
  });
}

TEST(Threads, TheTearDownWaitsForALentBuffer) {
  orxMemInit();
  std::atomic<bool> tornDown = false;
  // Declared before the buffer so that it is destroyed after it: the buffer goes back first, and
  // then the join can finish. The other order would deadlock.
  std::jthread leaver;
  const Scratch<uint8_t> buffer(64);
  leaver = std::jthread([&] {
    orxMemDeInit();
    tornDown = true;
  });
  // Gives a tear-down that does not wait time to finish and set the flag.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(tornDown);
}

TEST(Threads, CallWhileOthersSetModes) {
  inParallel(300, [](int thread, int round) {
    if (thread == 0) useCpuColumn(kCpuColumns[round % 2]);
    if (thread == 1) orxSetOperationMode_internal(ORVIX_OP_CPU_PERFORMANCE);
    if (thread == 2) orxInitRemoteLib(ORVIX_OP_CPU_PERFORMANCE);
    // The call must give 0 whatever state the other threads have left the pointers in.
    EXPECT_EQ(probeD4Time(1, 2), 0);
  });
}

TEST(Threads, AllocateWhileTheAllocatorComesAndGoes) {
  inParallel(200, [](int thread, int) {
    if (thread < 2) orxInitSharedMem(ORVIX_HW_DSP);
    void* block = orxMemAlloc(100, 16);
    std::memset(block, thread, 100);
    // Removing the allocator before the free makes blocks outlive it, while other threads may be
    // allocating.
    if (thread == 0) orxCleanUp();
    orxMemFree(block);
  });
  // The last call of thread 1 may have left the allocator installed.
  orxCleanUp();
  EXPECT_EQ(ion::heldResources(), 0u);
}

TEST(Threads, DrawFromOneRandomSequence) {
  constexpr int kDraws = 50'000;
  randValue(200);
  inParallel(kDraws, [](int, int) { randValue(0); });
  std::minstd_rand0 expected(200);
  // Four threads draw 200,000 values in total. A lost or repeated draw would leave the next value
  // off the sequence.
  expected.discard(kThreads * kDraws);
  EXPECT_EQ(randValue(0), static_cast<int32_t>(expected()));
}

}  // namespace
}  // namespace orx::test
