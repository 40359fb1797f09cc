// The trackers' remote calls. A block of entries is listed entry by entry: pointer, length, width, height and stride
// or padding.
#include "catalogue/tracking.h"
#include "dsp/tracking.h"
#include "tests/dsp/fall_back.h"
#include "tests/dsp/on_dsp.h"

namespace orx::test {
namespace {

class Wire_tracking : public OnDsp {
 protected:
  // Serves the u8 and f32 stubs, which share one signature. The two null pointers and the last
  // four values never show up in the expected lists, so they are not sent.
  void packed(slot::TrackLKOpticalFlowu8::Function* stub, int32_t nFeatures, int32_t nPyramidLevels) {
    stub(src1, src2, 10, 4, pyr1, pyr2, nullptr, nullptr, points, pointsOut, statuses, nFeatures, 7, 9, 10,
         nPyramidLevels, 0, 0.5f, 0.25f, 0.125f);
  }
  void strided(uint32_t srcStride, int32_t nFeatures, int32_t nPyramidLevels) {
    orxTrackLKOpticalFlowu8_v2Qc(src1, src2, 10, 4, srcStride, pyr1_v2, pyr2_v2, points, pointsOut, statuses, nFeatures,
                                 7, 9, 10, nPyramidLevels);
  }
  // Returns the stub's status, which tells a call that ran on the CPU (kFallBackAnswer) from one
  // handed back to the caller (kDeclinedByDsp).
  orxStatus third(int32_t nFeatures, int32_t nPyramidLevels) {
    return orxTrackLKOpticalFlowu8_v3Qc(src1, src2, 10, 4, 16, pyr1_v2, pyr2_v2, points, estimates, pointsOut, statuses,
                                        nFeatures, 7, 9, nPyramidLevels, 2, 10, 1, 0.5f);
  }

  const uint8_t *const src1 = fakePointer(), *const src2 = fakePointer(0x1000);
  const void *const a1 = fakePointer(0x2000), *const b1 = fakePointer(0x3000);
  // Record 0 is never read: the images stand for it.
  const orxPyramidLevel pyr1[2] = {{nullptr, 99, 99}, {a1, 5, 2}}, pyr2[2] = {{nullptr, 99, 99}, {b1, 5, 2}};
  // Level 1 is 5 x 2 in both pyramids, but only the first has a stride, so its length is 8 * 2 =
  // 16 and the other's is 0.
  const orxPyramidLevel_v2 pyr1_v2[2] = {{nullptr, 99, 99, 99}, {a1, 5, 2, 8}},
                           pyr2_v2[2] = {{nullptr, 99, 99, 99}, {b1, 5, 2, 0}};
  const float *const points = fakePointer<float>(0x4000), *const estimates = fakePointer<float>(0x5000);
  float* const pointsOut = fakePointer<float>(0x6000);
  int32_t* const statuses = fakePointer<int32_t>(0x7000);
};

TEST_F(Wire_tracking, LucasKanadeSendsTheImagesAsLevelZero) {
  for (const auto stub : {orxTrackLKOpticalFlowu8Qc, orxTrackLKOpticalFlowf32Qc}) {
    // Each image travels twice, once on its own and once as the first entry of its pyramid, and
    // each pyramid ends with its number of entries. Three features make 6 floats of positions and
    // 3 statuses.
    EXPECT_EQ(
        sent([&] { packed(stub, 3, 2); }),
        (Arguments{src1, 40, src2, 40, 10, 4, src1, 40, 10,     4, 0,         a1, 10,       5, 2, 0, 2, src2, 40, 10,
                   4,    0,  b1,   10, 5,  2, 0,    2,  points, 6, pointsOut, 6,  statuses, 3, 3, 7, 9, 10,   2}));
  }
  // A stride of 0 travels as it is, but level 0 gets the packed one. Level 1's stride of 0 has no default.
  EXPECT_EQ(
      sent([&] { strided(0, 3, 2); }),
      (Arguments{src1, 40, src2, 40, 10, 4, 0, src1, 40, 10,     4, 10,        a1, 16,       5, 2, 8, 2, src2, 40,
                 10,   4,  10,   b1, 0,  5, 2, 0,    2,  points, 6, pointsOut, 6,  statuses, 3, 3, 7, 9, 10,   2}));
  // With one level the pyramid records are not used at all. The stride of 16 gives 16 * 4 = 64
  // elements and is repeated in level 0. The closing 1 is the status's starting value.
  EXPECT_EQ(
      sent([&] { third(3, 1); }),
      (Arguments{src1, 64,     src2, 64,        10, 4,         16, src1,     64, 10, 4, 16, 1, src2, 64, 10, 4,   16,
                 1,    points, 6,    estimates, 6,  pointsOut, 6,  statuses, 3,  3,  7, 9,  1, 2,    10, 1,  0.5, 1}));
}

TEST_F(Wire_tracking, WithoutFeatures) {
  // The first generation sends one element of each feature buffer in their place, one float for both positions.
  for (const int32_t nFeatures : {0, -3}) {
    // With one level, 6 image arguments and two blocks of 5 + 1 come first, so the feature buffers
    // start at index 18. Pointers and lengths alternate from there, and the count follows at 24,
    // sent as it is even when negative.
    const Arguments arguments = sent([&] { packed(orxTrackLKOpticalFlowu8Qc, nFeatures, 1); });
    ASSERT_EQ(arguments.size(), 29u);
    EXPECT_EQ(arguments[18], arguments[20]);
    EXPECT_NE(arguments[18], Argument(points));
    EXPECT_NE(arguments[22], Argument(statuses));
    EXPECT_EQ((Arguments{arguments[19], arguments[21], arguments[23], arguments[24]}), (Arguments{1, 1, 1, nFeatures}));
  }

  // The second does nothing, the third hands the call back.
  const CountedFallBack<slot::TrackLKOpticalFlowu8_v2> fallBack;
  const CountedFallBack<slot::TrackLKOpticalFlowu8_v3> thirdFallBack;
  EXPECT_EQ(sent([&] { strided(16, 0, 2); }), Arguments{});
  EXPECT_EQ(sent([&] { EXPECT_EQ(third(0, 2), kDeclinedByDsp); }), Arguments{});
  // Neither generation may run its CPU function here: there is nothing to track, and the third
  // leaves the decision to its caller.
  EXPECT_EQ(fallBack.calls + thirdFallBack.calls, 0);
}

// Counts that cannot be sent: no levels, or negative features in the later generations.
TEST_F(Wire_tracking, CountsThatCannotTravelRunOnTheCpu) {
  // These count the CPU runs while they are in scope, so they must be set up before the first stub
  // is called.
  const CountedFallBack<slot::TrackLKOpticalFlowf32> packedFallBack;
  const CountedFallBack<slot::TrackLKOpticalFlowu8_v2> fallBack;
  const CountedFallBack<slot::TrackLKOpticalFlowu8_v3> thirdFallBack;
  for (const int32_t levels : {0, -1, INT32_MIN}) {
    EXPECT_EQ(sent([&] { packed(orxTrackLKOpticalFlowf32Qc, 3, levels); }), Arguments{});
    EXPECT_EQ(sent([&] { strided(16, 3, levels); }), Arguments{});
    // Unlike a call with zero features, this one has already run on the CPU when it returns.
    EXPECT_EQ(third(3, levels), kFallBackAnswer);
  }
  EXPECT_EQ(sent([&] { strided(16, -1, 2); }), Arguments{});
  EXPECT_EQ(third(INT32_MIN, 2), kFallBackAnswer);
  // Images of 2^32 pixels.
  EXPECT_EQ(sent([&] {
              orxTrackLKOpticalFlowf32Qc(src1, src2, 65536, 65536, pyr1, pyr2, nullptr, nullptr, points, pointsOut,
                                         statuses, 3, 7, 9, 10, 2, 0, 0, 0, 0);
            }),
            Arguments{});
  EXPECT_EQ(sent([&] {
              // Only 10 pixels wide: it is the stride times the rows, 65536 * 65536 = 2^32, that
              // doesn't fit.
              orxTrackLKOpticalFlowu8_v2Qc(src1, src2, 10, 65536, 65536, pyr1_v2, pyr2_v2, points, pointsOut, statuses,
                                           3, 7, 9, 10, 2);
            }),
            Arguments{});
  // One decimal digit per generation. The first ran for 3 level counts and the large image, 4. The
  // second had the negative feature count as well, 5. The third had 3 level counts and one feature
  // count, 4.
  EXPECT_EQ(packedFallBack.calls * 100 + fallBack.calls * 10 + thirdFallBack.calls, 454);
  // Falling back for such counts is silent, unlike running out of memory below.
  EXPECT_EQ(log.take(), Lines{});
}

TEST_F(Wire_tracking, WithoutMemoryForTheLevelsTheCpuTracks) {
  GuardedScratch scratch;
  const CountedFallBack<slot::TrackLKOpticalFlowu8> packedFallBack;
  const CountedFallBack<slot::TrackLKOpticalFlowu8_v2> fallBack;
  const CountedFallBack<slot::TrackLKOpticalFlowu8_v3> thirdFallBack;
  fakeDsp()->calls.clear();
  // Each stub borrows one block per pyramid. The refusal is set again before every call, as each
  // stub has to meet its own.
  for (const int borrow : {0, 1}) {  // The first block, then the second.
    scratch.refuseBorrow(borrow);
    packed(orxTrackLKOpticalFlowu8Qc, 3, 2);
    scratch.refuseBorrow(borrow);
    strided(16, 3, 2);
    scratch.refuseBorrow(borrow);
    EXPECT_EQ(third(3, 2), kDeclinedByDsp);
  }
  // The first two generations run on the CPU in both rounds. The third never does: it logs the
  // failure and returns kDeclinedByDsp.
  EXPECT_EQ(packedFallBack.calls * 100 + fallBack.calls * 10 + thirdFallBack.calls, 220);
  EXPECT_TRUE(fakeDsp()->calls.empty());
  const Lines once = {errorLine("Malloc Failure in orxTrackLKOpticalFlowu8Q_abstractionLayer"),
                      errorLine("Malloc Failure in orxTrackLKOpticalFlowu8_v2Q_abstractionLayer"),
                      errorLine("Malloc Failure in orxTrackLKOpticalFlowu8_v3Q")};
  Lines twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(log.take(), twice);
  // When the second borrow fails, the first block is already held, and the stub must give it back
  // before it leaves.
  EXPECT_EQ(scratch.outstanding(), 0u);
}

TEST_F(Wire_tracking, AFailedCallRunsOnTheCpu) {
  const CountedFallBack<slot::TrackLKOpticalFlowf32> packedFallBack;
  // The u8 and f32 stubs are counted apart, so a stub that fell back to the other's slot would
  // spoil the digits of the sum.
  const CountedFallBack<slot::TrackLKOpticalFlowu8> twinFallBack;
  const CountedFallBack<slot::TrackLKOpticalFlowu8_v2> fallBack;
  const CountedFallBack<slot::TrackLKOpticalFlowu8_v3> thirdFallBack;
  fakeDsp()->calls.clear();
  // One failing answer for each of the four calls. The count of 4 at the end shows that no stub
  // tried again after this answer.
  fakeDsp()->answers = {7, 7, 7, 7};
  packed(orxTrackLKOpticalFlowf32Qc, 3, 2);
  packed(orxTrackLKOpticalFlowu8Qc, 3, 2);
  strided(16, 3, 2);
  EXPECT_EQ(third(3, 2), kFallBackAnswer);
  EXPECT_EQ(packedFallBack.calls * 1000 + twinFallBack.calls * 100 + fallBack.calls * 10 + thirdFallBack.calls, 1111);
  EXPECT_EQ(fakeDsp()->calls.size(), 4u);
}

// One entry per block of the grid, not per pixel of the region: 6 columns (0 to 40) and 3 rows (0 to 16).
TEST_F(Wire_tracking, BlockMatchingSendsOneEntryPerGridBlock) {
  const auto count = fakePointer<uint32_t>(0x8000), lists = fakePointer<uint32_t>(0x9000);
  const Arguments arguments = sent([&] {
    orxTrackBMOpticalFlow16x16u8Qc(src1, src2, 64, 32, 0, 5, 0, 37, 16, 8, 4, 4, 1, 0, count, lists, lists, lists,
                                   lists);
  });
  // Columns 5 to 37 widen to the multiples of 8 from 0 to 40, and rows 0 to 16 give 0, 8 and 16,
  // so each list holds 6 * 3 = 18 entries. The region itself is sent unrounded, and the count's
  // pointer goes without a length.
  EXPECT_EQ(arguments, (Arguments{src1, 2048, src2, 2048,  64,    32, 0,     5,  0,     37, 16,    8,  4,
                                  4,    1,    0,    count, lists, 18, lists, 18, lists, 18, lists, 18, 0}));
}

}  // namespace
}  // namespace orx::test
