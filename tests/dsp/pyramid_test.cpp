// The pyramid builders' remote calls. A block of entries is listed entry by entry: pointer, length, width, height and
// stride or padding.
#include "catalogue/pyramid.h"
#include "dsp/pyramid.h"
#include "support/scratch.h"
#include "tests/dsp/fall_back.h"
#include "tests/dsp/on_dsp.h"

namespace orx::test {
namespace {

// A lender that has nothing for a request of no bytes, as an allocator may.
class NoEmptyBlocks {
 public:
  // The hook is a plain function pointer and cannot carry an object, so the original is kept in a
  // static member. Only one instance may live at a time: a second would save `lend` as the
  // original, and `lend` would then call itself without end.
  NoEmptyBlocks() {
    original_ = orxGetScratchBufferAligned_;
    orxGetScratchBufferAligned_ = &lend;
  }
  ~NoEmptyBlocks() { orxGetScratchBufferAligned_ = original_; }
  NoEmptyBlocks(const NoEmptyBlocks&) = delete;

 private:
  static void* lend(uint64_t size, uint64_t alignment) { return size ? original_(size, alignment) : nullptr; }
  static inline void* (*original_)(uint64_t, uint64_t) = nullptr;
};

class Wire_pyramid : public OnDsp {
 protected:
  // The buffers that the last call declared as outputs, with their lengths.
  Arguments declared() {
    // Declarations are remote calls of their own, made before the builder's call. `sent` returns
    // only the last call's arguments, so they have to be collected from the record.
    Arguments buffers;
    // `fake` is kept for the whole loop, because the calls that the loop walks through belong to
    // it.
    for (const auto fake = fakeDsp(); const RemoteCallRecord& call : fake->calls) {
      if (call.function == "orvixdsp_orxInvalidateOutputBufferQ") {
        buffers.insert(buffers.end(), call.arguments.begin(), call.arguments.end());
      }
    }
    return buffers;
  }

  // These are never read through: `sent` has the DSP answer without doing the work, so only the
  // values of the pointers matter.
  const uint8_t* const base = fakePointer();
  const float* const baseF = fakePointer<float>();
  const void *const l1 = fakePointer(0x1000), *const l2 = fakePointer(0x2000);
};

TEST_F(Wire_pyramid, HalvingBuildersSendTheSizesThatTheyWrite) {
  orxPyramidLevel levels[3] = {{nullptr, 0, 0}, {l1, 0, 0}, {l2, 999, 999}};  // Only the buffers are given.
  // Each level is half of the one before: 64 * 48 = 3072, then 32 * 24 = 768 and 16 * 12 = 192,
  // which replaces the 999 given. Level 0 travels as the base, so three levels make two entries.
  EXPECT_EQ(sent([&] { EXPECT_EQ(orxPyramidCreateu8Qc(base, 64, 48, 3, levels), 0); }),
            (Arguments{base, 3072, 64, 48, 3, l1, 768, 32, 24, 0, l2, 192, 16, 12, 0, 2, 0}));
  EXPECT_EQ(declared(), (Arguments{l1, 768, l2, 192}));
  EXPECT_EQ(levels[0].ptr, base);
  // Width and height are checked as one number: 64 * 1000 + 48 = 64048.
  EXPECT_EQ(levels[0].width * 1000 + levels[0].height, 64048u);
  EXPECT_EQ(levels[2].width * 1000 + levels[2].height, 16012u);

  // The base counts floats, the entries bytes.
  orxPyramidLevel floats[3] = {{}, {l1, 8, 4}, {l2, 4, 2}};
  // The base is 16 * 8 = 128 floats. Level 1 is 8 * 4 * 4 = 128 bytes, equal only by chance, and
  // level 2 is 4 * 2 * 4 = 32 bytes.
  EXPECT_EQ(sent([&] { orxPyramidCreatef32Qc(baseF, 16, 8, 3, floats); }),
            (Arguments{baseF, 128, 16, 8, 3, l1, 128, 8, 4, 0, l2, 32, 4, 2, 0, 2, 0}));

  // The levels above 0 are packed; a base stride of 0, which only a direct call can give, means packed too.
  orxPyramidLevel_v2 strided[2] = {{}, {l1, 5, 2, 64}};
  // The stride of 64 given for level 1 is replaced by 5 * 4 = 20 bytes, which makes 20 * 2 = 40
  // bytes in all. The base's stride is in bytes but its length in floats: 48 * 4 / 4 = 48.
  EXPECT_EQ(sent([&] { orxPyramidCreatef32_v2Qc(baseF, 10, 4, 48, 2, strided); }),
            (Arguments{baseF, 48, 10, 4, 48, 2, l1, 40, 5, 2, 20, 1, 0}));
  EXPECT_EQ(strided[1].stride, 20u);
  // A packed row has 10 floats, so four rows make 40.
  EXPECT_EQ(sent([&] { orxPyramidCreatef32_v2Qc(baseF, 10, 4, 0, 2, strided); })[1], Argument(40));

  // One level: a block without entries, which is no lack of memory.
  const NoEmptyBlocks noEmptyBlocks;
  // The lender now returns null for the empty block. That must not be taken for a failed
  // allocation, so the call is still sent and nothing is logged.
  EXPECT_EQ(sent([&] { EXPECT_EQ(orxPyramidCreateu8_v2Qc(base, 10, 4, 16, 1, strided), 0); }),
            (Arguments{base, 64, 10, 4, 16, 1, 0, 0}));
  EXPECT_EQ(log.take(), Lines{});
}

TEST_F(Wire_pyramid, TheThirdGenerationSendsTheAllocatorsLevelsTwice) {
  orxPyramidLevel_v2 levels[3] = {{}, {l1, 321, 241, 336}, {l2, 161, 121, 0}};
  // The length is stride times height: 336 * 241 = 80976 for level 1, and 0 for level 2. The 2 at
  // the end counts the entries.
  const Arguments entries = {l1, 80976, 321, 241, 336, l2, 0, 161, 121, 0, 2};  // A stride of 0 has no default.
  Arguments expected = {base, 315536, 641, 481, 656, 3, 0};
  // The same entries are sent once as input and once as output.
  for (int twice = 0; twice < 2; ++twice) expected.insert(expected.end(), entries.begin(), entries.end());
  // The status starts at 1. As the DSP answers without writing it, 1 is also what the builder
  // returns.
  expected.push_back(1);
  EXPECT_EQ(sent([&] { EXPECT_EQ(orxPyramidCreateu8_v3Qc(base, 641, 481, 656, 3, 0, levels), 1); }), expected);
  EXPECT_EQ(declared(), Arguments{});
  EXPECT_EQ(levels[0].ptr, base);

  // A level 0 of another size: nothing is done.
  orxPyramidLevel_v2 other[2] = {{l1, 641, 481, 644}, {l2, 321, 241, 336}};
  // Level 0 has its own buffer here, with a stride of 644 against the source's 656. The builder
  // refuses before any remote call and leaves the record's pointer alone.
  EXPECT_EQ(sent([&] { EXPECT_EQ(orxPyramidCreateu8_v3Qc(base, 641, 481, 656, 2, 0, other), ORVIX_FAILURE); }),
            Arguments{});
  EXPECT_EQ(other[0].ptr, l1);
}

TEST_F(Wire_pyramid, GradientLevelsAreLevelZeroHalved) {
  const auto image0 = fakePointer(0x3000), image1 = fakePointer(0x4000);
  const uint8_t *const dx0 = fakePointer(0x5000), *const dx1 = fakePointer(0x6000), *const dy0 = fakePointer(0x7000),
                       *const dy1 = nullptr;
  const orxPyramidLevel images[2] = {{image0, 10, 6}, {image1, 640, 480}};  // Level 1's size is not read.
  orxPyramidLevel dx[2] = {{dx0, 0, 0}, {dx1, 0, 0}}, dy[2] = {{dy0, 0, 0}, {dy1, 0, 0}};
  // Level 1 is 5 x 3, from halving 10 x 6. An image takes one byte per pixel and a 16-bit gradient
  // two: 60 and 15 bytes against 120 and 30. The missing buffer of dy's level 1 has length 0 but
  // keeps its size.
  EXPECT_EQ(sent([&] { orxPyramidSobelGradientCreatei16Qc(images, dx, dy, 2); }),
            (Arguments{image0, 60,  10, 6, 0, image1, 15, 5, 3, 0, 2,  //
                       dx0,    120, 10, 6, 0, dx1,    30, 5, 3, 0, 2,  //
                       dy0,    120, 10, 6, 0, dy1,    0,  5, 3, 0, 2, 2, 0}));
  // The outputs are declared level by level, dx before dy, while the call itself lists them plane
  // by plane.
  EXPECT_EQ(declared(), (Arguments{dx0, 120, dy0, 120, dx1, 30, dy1, 0}));
  for (const orxPyramidLevel* plane : {dx, dy}) {
    EXPECT_EQ(plane[0].width * 1000 + plane[0].height, 10006u);
    EXPECT_EQ(plane[1].width * 1000 + plane[1].height, 5003u);
  }
  EXPECT_EQ(sent([&] { orxPyramidSobelGradientCreatef32Qc(images, dx, dy, 1); }),
            (Arguments{image0, 60, 10, 6, 0, 1, dx0, 240, 10, 6, 0, 1, dy0, 240, 10, 6, 0, 1, 1, 0}));
  // No levels: a block without entries, which is no lack of memory.
  const NoEmptyBlocks noEmptyBlocks;
  // Three empty blocks, then the number of levels and the status.
  EXPECT_EQ(sent([&] { EXPECT_EQ(orxPyramidSobelGradientCreatef32Qc(images, dx, dy, 0), 0); }),
            (Arguments{0, 0, 0, 0, 0}));
  EXPECT_EQ(log.take(), Lines{});
}

TEST_F(Wire_pyramid, AfterAFallBackTheRecordsAreAsItLeftThem) {
  {
    const CountedFallBack<slot::PyramidCreateu8_v2> fallBack;  // It writes nothing.
    orxPyramidLevel_v2 levels[2] = {{nullptr, 1, 2, 3}, {l1, 4, 5, 6}};
    fakeDsp()->answers = {0, 7};  // The output's declaration, then the call.
    EXPECT_EQ(orxPyramidCreateu8_v2Qc(base, 64, 48, 64, 2, levels), kFallBackAnswer);
    EXPECT_EQ(fallBack.calls, 1);
    // The wrapper had put the base into level 0 for the remote call. The pointer is null again, so
    // the caller gets back the records it passed.
    EXPECT_EQ(levels[0].ptr, nullptr);
    EXPECT_EQ(levels[1].width * 100 + levels[1].height * 10 + levels[1].stride, 456u);
  }
  {
    const CountedFallBack<slot::PyramidCreateu8_v3> fallBack;
    orxPyramidLevel_v2 levels[2] = {{}, {l1, 0, 0, 48}};
    // One answer is enough, since this builder declares no outputs.
    fakeDsp()->answers = {7};
    EXPECT_EQ(orxPyramidCreateu8_v3Qc(base, 90, 40, 96, 2, 0, levels), kFallBackAnswer);
    EXPECT_EQ(fallBack.calls, 1);
    EXPECT_EQ(levels[0].ptr, nullptr);
    EXPECT_EQ(levels[1].width + levels[1].height, 0u);
  }
  {
    const CountedFallBack<slot::PyramidSobelGradientCreatei8> fallBack;
    const orxPyramidLevel images[1] = {{base, 10, 6}};
    orxPyramidLevel dx[1] = {{l1, 0, 0}}, dy[1] = {{l2, 0, 0}};
    // Two declarations, one each for dx and dy, come before the call that fails with 3.
    fakeDsp()->answers = {0, 0, 3};
    EXPECT_EQ(orxPyramidSobelGradientCreatei8Qc(images, dx, dy, 1), kFallBackAnswer);
    EXPECT_EQ(fallBack.calls, 1);
    EXPECT_EQ(dx[0].width + dy[0].height, 0u);
  }
}

TEST_F(Wire_pyramid, WithoutMemoryForTheEntriesNothingIsDone) {
  GuardedScratch scratch;
  const CountedFallBack<slot::PyramidCreateu8> fallBack;
  const CountedFallBack<slot::PyramidSobelGradientCreatef32> sobelFallBack;
  orxPyramidLevel levels[2] = {{}, {l1, 4, 5}};
  // The refusal has to be set again for each builder.
  scratch.refuseBorrow(0);
  EXPECT_EQ(orxPyramidCreateu8Qc(base, 64, 48, 2, levels), -1);
  scratch.refuseBorrow(0);
  EXPECT_EQ(orxPyramidSobelGradientCreatef32Qc(levels, levels, levels, 2), -1);
  EXPECT_EQ(log.take(), (Lines{errorLine("Malloc Failure in orxPyramidCreateu8Q"),
                               errorLine("Malloc Failure in orxPyramidSobelGradientCreatef32Q")}));
  // Running out of memory is reported with -1 and a log line; it is no reason to run on the CPU.
  EXPECT_EQ(fallBack.calls + sobelFallBack.calls, 0);
  EXPECT_TRUE(fakeDsp()->calls.empty());
  EXPECT_EQ(levels[0].ptr, nullptr);
  EXPECT_EQ(levels[1].width * 10 + levels[1].height, 45u);
}

TEST_F(Wire_pyramid, CountsAndLengthsBeyond32BitsRunOnTheCpu) {
  const CountedFallBack<slot::PyramidCreateu8> fallBack;
  const CountedFallBack<slot::PyramidSobelGradientCreatei16> sobelFallBack;
  orxPyramidLevel levels[2] = {};
  fakeDsp()->calls.clear();
  EXPECT_EQ(orxPyramidCreateu8Qc(base, 64, 48, 0, levels), -1);                     // No levels: the entry's answer.
  EXPECT_EQ(orxPyramidCreateu8Qc(base, 65536, 65536, 2, levels), kFallBackAnswer);  // 2^32 pixels.
  // The array has only two records, so such a count has to be turned away before the records are
  // read.
  EXPECT_EQ(orxPyramidSobelGradientCreatei16Qc(levels, levels, levels, 0x60000000), kFallBackAnswer);
  // One fall back from each kind of builder gives 1 * 10 + 1 = 11. The call with no levels is
  // therefore refused without reaching the CPU's version.
  EXPECT_EQ(fallBack.calls * 10 + sobelFallBack.calls, 11);
  EXPECT_TRUE(fakeDsp()->calls.empty());
  EXPECT_EQ(log.take(), Lines{});
}

}  // namespace
}  // namespace orx::test
