// The line-segment detector's remote call. Its block of entries is listed entry by entry: pointer, length, width,
// height and stride.
#include "catalogue/edges.h"
#include "dsp/edges.h"
#include "tests/dsp/fall_back.h"
#include "tests/dsp/on_dsp.h"

namespace orx::test {
namespace {

// Runs the line-segment detector against the fake DSP on a three-level pyramid whose pointers are
// all fake, so the tests look at addresses, lengths and status values, not at pixels. Each test
// goes through detect(), changing the width or stride of a level first where the case needs it.
// Together they pin down the argument list, the smallest width that is sent, and which failures
// lead to the CPU.
class Wire_lines : public OnDsp {
 protected:
  orxStatus detect(uint32_t* indexBuffer) {
    return orxImageDetectLineSegmentsu8Qc(levels, 3, 1, 16, 10, 50, indexBuffer, segments, count, 0.9f);
  }

  const void *const l0 = fakePointer(), *const l1 = fakePointer(0x1000), *const l2 = fakePointer(0x2000);
  orxPyramidLevel_v2 levels[3] = {{l0, 177, 144, 180}, {l1, 89, 72, 96}, {l2, 45, 36, 0}};
  uint32_t* const indices = fakePointer<uint32_t>(0x3000);
  orxLineSegment* const segments = fakePointer<orxLineSegment>(0x4000);
  uint32_t* const count = fakePointer<uint32_t>(0x5000);
};

TEST_F(Wire_lines, TheLevelsTravelWithTheirOwnStrides) {
  const WithoutLimits unlimited;
  // A level's length is its height times its stride: 144 * 180 = 25920 and 72 * 96 = 6912. The
  // third level has stride 0, so its length is 0, while its width and height travel unchanged.
  EXPECT_EQ(sent([&] { EXPECT_EQ(detect(indices), ORVIX_FAILURE); }),
            (Arguments{l0, 25920, 177, 144, 180, l1, 6912,    89,    72,       96, l2,       0,  45,    36,   0,
                       3,  3,     1,   16,  10,  50, indices, 16050, segments, 50, segments, 50, count, 0.9f, 1}));
  // No index buffer: nothing of it travels.
  EXPECT_EQ(sent([&] { detect(nullptr); })[22], Argument(0));
}

TEST_F(Wire_lines, ASmallFullLevelIsDeclined) {
  // At 176 columns the call returns before anything is sent; at 177 it goes out. The two halves
  // bracket the limit, and neither may log.
  levels[0].width = 176, levels[1].width = 88;
  EXPECT_EQ(sent([&] { EXPECT_EQ(detect(indices), kDeclinedByDsp); }), Arguments{});
  levels[0].width = 177, levels[1].width = 89;
  EXPECT_FALSE(sent([&] { detect(indices); }).empty());
  EXPECT_EQ(log.take(), Lines{});
}

TEST_F(Wire_lines, FailuresRunOnTheCpuButALackOfMemoryDoesNot) {
  const WithoutLimits unlimited;
  const CountedFallBack<slot::ImageDetectLineSegmentsu8> fallBack;
  fakeDsp()->answers = {7};
  EXPECT_EQ(detect(indices), kFallBackAnswer);
  levels[0].stride = UINT32_MAX;  // A length of more than 32 bits.
  EXPECT_EQ(detect(indices), kFallBackAnswer);
  EXPECT_EQ(fallBack.calls, 2);
  // The fake saw one call for two fallbacks: the answer 7 came back from the DSP, but 144 *
  // UINT32_MAX does not fit in 32 bits and was turned away before sending.
  EXPECT_EQ(fakeDsp()->calls.size(), 1u);

  GuardedScratch scratch;
  // levels[0] still has the oversized stride here, so the refused loan is noticed ahead of the
  // length. It ends in -1 and a log line, with no further CPU run.
  scratch.refuseBorrow(0);
  EXPECT_EQ(detect(indices), static_cast<orxStatus>(-1));
  EXPECT_EQ(fallBack.calls, 2);
  EXPECT_EQ(log.take(), Lines{errorLine("Malloc Failure in orxImageDetectLineSegmentsu8Q")});
}

}  // namespace
}  // namespace orx::test
