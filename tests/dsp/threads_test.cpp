// A restart that several threads meet at once. The thread sanitizer runs this too.
#include <algorithm>
#include <thread>

#include "dsp/smoothing.h"
#include "tests/dsp/on_dsp.h"

namespace orx::test {
namespace {

constexpr int kThreads = 4;
constexpr uint32_t kWidth = 192, kHeight = 144;

class Threads : public OnDsp {
 protected:
  Threads() { orxSetOperationMode(ORVIX_OP_LOW_POWER); }

  // Filters an image of one level, which must come out as it went in.
  static void filter(decltype(&orxFilterMedian3x3u8_v3) function, uint8_t level) {
    const std::vector<uint8_t> src(kWidth * kHeight, level);
    std::vector<uint8_t> dst(src.size());
    EXPECT_EQ(function(src.data(), kWidth, kHeight, kWidth, dst.data(), kWidth, ORVIX_BORDER_CLAMP, 0), ORVIX_SUCCESS);
    EXPECT_TRUE(dst == src);
  }
};

TEST_F(Threads, OneReloadsAndTheOthersRetryOnTheNewHandle) {
  // Every thread gets the restart answer for the old handle, however late it comes.
  fakeDsp()->restart();
  fakeDsp()->answers.assign(kThreads, 104);
  fakeDsp()->whileSleeping = [] {
    while (!fakeDsp()->answers.empty()) std::this_thread::yield();
  };
  {
    std::vector<std::jthread> threads;
    for (int thread = 1; thread <= kThreads; ++thread) {
      threads.emplace_back(
          filter, [](auto... arguments) { return orxFilterMedian3x3u8_v3Q_abstractionLayer(101, arguments...); },
          thread);
    }
  }
  const auto fake = fakeDsp();
  EXPECT_EQ(std::ranges::count(fake->steps, "open cdsp"), 1);
  EXPECT_EQ(std::ranges::count(fake->calls, 102u, &RemoteCallRecord::handle), kThreads - 1);
}

TEST_F(Threads, CallsSurviveRestartsAndModeChanges) {
  {
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
      threads.emplace_back([thread] {
        for (int round = 1; round <= 12; ++round) {
          if (thread == 0 && round % 3 == 0) fakeDsp()->restart();
          if (thread == 1 && round % 4 == 0)
            orxSetOperationMode(round % 8 ? ORVIX_OP_LOW_POWER : ORVIX_OP_CPU_PERFORMANCE);
          filter(round % 2 ? orxFilterMedian3x3u8_v3 : orxFilterMedian3x3u8_v3Q, round);
        }
      });
    }
  }
  EXPECT_EQ(cdspDomainHandle_count, 1);
  EXPECT_EQ(orxImplTable[475], ORX_IMPL_CDSP);
}

}  // namespace
}  // namespace orx::test
