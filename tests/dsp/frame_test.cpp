// Routers, stubs, the frame of a wrapper and the utilities.
#include "xdsp_rpc/frame.h"

#include <algorithm>

#include "catalogue/contours.h"
#include "catalogue/layout.h"
#include "catalogue/matching.h"
#include "catalogue/scaling.h"
#include "catalogue/shapes.h"
#include "catalogue/smoothing.h"
#include "dsp/contours.h"
#include "dsp/layout.h"
#include "dsp/matching.h"
#include "dsp/runtime.h"
#include "dsp/scaling.h"
#include "dsp/shapes.h"
#include "dsp/smoothing.h"
#include "tests/dsp/fall_back.h"
#include "tests/dsp/on_dsp.h"
#include "tests/runtime/tracing.h"
#include "tests/support/guarded_memory.h"
#include "xdsp_rpc/session.h"

extern "C" orx::Relaxed<orx::AnyFunction> orxScaleDownMNu8R_;

namespace orx::test {
namespace {

using Median = slot::FilterMedian3x3u8_v3;

constexpr orxStatus kFromFallBack = ORVIX_NOT_SUPPORTED;
int fallBacks;

// A status call of 177 x 144 pixels, whose fall-back only counts.
class Frame : public OnDsp {
 protected:
  Frame() { fallBacks = 0; }

  orxStatus median(Median::Function* function = orxFilterMedian3x3u8_v3Qc, uint32_t width = 177,
                   uint32_t height = 144) {
    Median::Function* const counter = [](auto...) { return ++fallBacks, kFromFallBack; };
    const Override fallBack(Median::kId.entry(ORX_IMPL_NEON), reinterpret_cast<AnyFunction>(counter));
    fakeDsp()->calls.clear();
    return function(src_.data(), width, height, 0, dst_.data(), 0, ORVIX_BORDER_CLAMP, 0);
  }

  std::vector<uint64_t> handlesCalled() {
    std::vector<uint64_t> handles;
    for (const auto fake = fakeDsp(); const auto& call : fake->calls) handles.push_back(call.handle);
    return handles;
  }

 private:
  std::vector<uint8_t> src_ = std::vector<uint8_t>(177 * 144), dst_ = src_;
};

TEST_F(Frame, RoutersFollowTheSelectorAndStubsPassTheirDomainsHandle) {
  adsp_domain_handle = 7;
  for (const auto& [domain, handle] : {std::pair{0, 7u}, {1, 101u}, {2, 0u}}) {
    const Override selector(defaultDSP, domain);
    EXPECT_EQ(median(orxFilterMedian3x3u8_v3Q), domain == 1 ? ORVIX_SUCCESS : kFromFallBack);
    EXPECT_EQ(handlesCalled(), std::vector<uint64_t>{handle});
  }
  EXPECT_EQ(log.take(), Lines{});
}

TEST_F(Frame, WithoutADomainRoutersReportFailureAndDoNothing) {
  for (int32_t domain : {-1, 3}) {
    const Override selector(defaultDSP, domain);
    EXPECT_EQ(median(orxFilterMedian3x3u8_v3Q), ORVIX_FAILURE);
    EXPECT_EQ(log.take(),
              Lines{errorLine("defaultDSP flag not set for the following function orxFilterMedian3x3u8_v3Q.")});
    EXPECT_EQ(orxRegisterBufQ(nullptr, 0, 0), -1);
    EXPECT_EQ(orxD4GetClk(), 0u);
    EXPECT_EQ(log.take().size(), 2u);
  }
  EXPECT_EQ(fallBacks + handlesCalled().size(), 0u);
}

TEST_F(Frame, AnswersDecideBetweenResultRetryAndFallBack) {
  struct Case {
    std::deque<int32_t> answers;
    orxStatus result;
    size_t remoteCalls, recoveries;
  };
  const Case cases[] = {
      {{}, ORVIX_SUCCESS, 1, 0},
      {{0}, ORVIX_FAILURE, 1, 0},  // The preset, as the DSP wrote nothing.
      {{7}, kFromFallBack, 1, 0},
      {{104}, ORVIX_SUCCESS, 2, 1},
      {{104, 104, 10}, kFromFallBack, 3, 2},
      {{104, 104, 104, 104, 104}, ORVIX_SUCCESS, 6, 5},
      {{104, 104, 104, 104, 104, 104}, kFromFallBack, 6, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.answers));
    fallBacks = 0;
    fakeDsp()->answers = c.answers;
    EXPECT_EQ(median(), c.result);
    EXPECT_EQ(fallBacks, c.result == kFromFallBack);
    EXPECT_EQ(handlesCalled().size(), c.remoteCalls);
    EXPECT_EQ(takeSteps(), Lines(c.recoveries, "clock 101"));
    EXPECT_EQ(log.take(), Lines{});
  }
}

TEST_F(Frame, ValuesComeFromTheDspOrTheFallBack) {
  const CountedFallBack<slot::DotProductu8> u8;
  const CountedFallBack<slot::DotProductf32> f32;
  const uint8_t a[] = {1, 2, 3, 4};
  const float x[] = {1.5f, 2};
  EXPECT_EQ(orxDotProductu8Qc(a, a, 4), 30u);
  EXPECT_EQ(orxDotProductf32Qc(x, x, 2), 6.25f);
  fakeDsp()->answers = {0, 0};  // Done, but nothing written: the presets.
  EXPECT_EQ(orxDotProductu8Qc(a, a, 4), 0u);
  EXPECT_EQ(orxDotProductf32Qc(x, x, 2), 0.0f);
  EXPECT_EQ(u8.calls + f32.calls, 0);

  fakeDsp()->calls.clear();
  fakeDsp()->answers = {104, 104, 104, 104, 104, 104, 10};
  EXPECT_EQ(orxDotProductu8Qc(a, a, 4), uint32_t{kFallBackAnswer});
  EXPECT_EQ(handlesCalled().size(), 6u);
  EXPECT_EQ(orxDotProductf32Qc(x, x, 2), float{kFallBackAnswer});
  EXPECT_EQ(u8.calls + f32.calls, 2);
}

TEST_F(Frame, ARestartReloadsTheChannelWhileTheLibraryIsOnTheCpu) {
  orxSetOperationMode(ORVIX_OP_LOW_POWER);
  takeSteps();
  fakeDsp()->restart();
  fakeDsp()->whileSleeping = [] { EXPECT_EQ(Median::kId.chosenColumn(), ORX_IMPL_NEON); };
  EXPECT_EQ(median(), kFromFallBack);
  EXPECT_EQ(handlesCalled(), std::vector<uint64_t>{101});

  Lines expected = {"clock 101", "deinit 101", "close 101", "open cdsp"};
  expected.insert(expected.end(), 15, "init 102");
  EXPECT_EQ(takeSteps(), expected);
  EXPECT_EQ(fakeDsp()->sleeps, 15);
  EXPECT_EQ(Median::kId.chosenColumn(), ORX_IMPL_CDSP);
  EXPECT_EQ(median(), ORVIX_SUCCESS);
}

TEST_F(Frame, ARecoveryThatCannotTakeItsLockGivesUp) {
  fakeDsp()->restart();
  std::vector<int32_t> inner;
  fakeDsp()->whileSleeping = [&] { inner.push_back(adspSSRcleanUpSequence(102)); };  // Its own thread holds it.
  EXPECT_EQ(adspSSRcleanUpSequence(101), -1);
  EXPECT_EQ(inner, std::vector<int32_t>(15, -1));
  Lines expected = {"clock 101", "deinit 101", "close 101", "open cdsp"};
  expected.insert(expected.end(), 15, "init 102");
  EXPECT_EQ(takeSteps(), expected);
}

TEST_F(Frame, ARecoveryLogsEachStep) {
  const Tracing tracing;
  fakeDsp()->restart();
  fakeDsp()->failing = {"init"};
  EXPECT_EQ(adspSSRcleanUpSequence(101), -1);
  Lines lines = log.take();
  std::erase_if(lines, [](const std::string& line) {  // The channels' own lines.
    return line.find("domain_channel") != std::string::npos || line.find("_domain_handle") != std::string::npos;
  });
  const std::string begin = errorLine("Begin of orxD4SessionInit_internal dsp_handle=102 ");
  for (std::string& line : lines) {
    if (line.starts_with(begin)) line = begin;  // Then the place in the source.
  }
  Lines expected = {"D/orvix_lib_log: DSP SSR cleanup sequence initiated.",
                    "D/orvix_lib_log: Trying to reload D4 stub.",
                    errorLine("Error while calling orvixdsp_deinitD4 for CDSP"),  // The old session is gone.
                    "D/orvix_lib_log: Stub reloaded successfully."};
  for (int round = 0; round < 15; ++round) {
    expected.insert(expected.end(), {"D/orvix_lib_log: Trying to reinitialize DSP.", begin,
                                     errorLine("orvixdsp_orxD4SessionInit failed")});
  }
  EXPECT_EQ(lines, expected);

  fakeDsp()->failing = {};
  EXPECT_EQ(adspSSRcleanUpSequence(102), 0);
  EXPECT_EQ(log.take(), (Lines{"D/orvix_lib_log: DSP SSR cleanup sequence initiated.",
                               "D/orvix_lib_log: D4 already up. Skipping reload."}));
}

TEST_F(Frame, NotRemotedFunctionsLogTheirNameAndRunOnTheCpu) {
  const CountedFallBack<slot::Copy> copy;
  const CountedFallBack<slot::SegmentFGMasku8> segment;
  uint8_t bytes[16] = {};
  for (int32_t domain : {0, 1, 3}) {
    const Override selector(defaultDSP, domain);
    EXPECT_EQ(orxCopyQ(bytes, bytes + 8, 8), kFallBackAnswer);
    orxSegmentFGMasku8Q(bytes, 4, 4, 4, 0, 0);
    EXPECT_EQ(log.take(),
              (Lines{errorLine("orxCopyQ is not yet remoted."), errorLine("orxSegmentFGMasku8Q is not yet remoted.")}));
  }
  EXPECT_EQ(orxCopyQ_abstractionLayer(101, bytes, bytes + 8, 8), kFallBackAnswer);
  EXPECT_EQ(orxCopyQm(bytes, bytes + 8, 8), kFallBackAnswer);
  EXPECT_EQ(log.take(), (Lines{errorLine("orxCopyQ_abstractionLayer is not yet remoted."),
                               errorLine("orxCopyQm is not yet remoted.")}));
  EXPECT_EQ(copy.calls, 5);
  EXPECT_EQ(segment.calls, 3);
  EXPECT_TRUE(handlesCalled().empty());
}

// A client may call the routers and stubs directly, the routers through the remote pointers, with arguments that
// the entry point refuses. When the DSP does not do the call, or the function is not remoted, the NEON column would
// then run outside the buffers: the wrapper answers as the entry does instead.
TEST_F(Frame, FallBacksAnswerWhatTheEntryPointRefusesAsItDoes) {
  const auto expectEntryAnswer = [&](const Lines& before, const std::function<void()>& entry,
                                     const std::function<void()>& wrapper, const std::vector<GuardedMemory*>& outputs) {
    entry();
    Lines expected = before;
    for (const std::string& line : log.take()) expected.push_back(line);
    ASSERT_GT(expected.size(), before.size()) << "the entry point takes these arguments";
    fakeDsp()->answers.assign(1, dsp::kFailed);
    wrapper();
    EXPECT_EQ(log.take(), expected);
    for (const GuardedMemory* output : outputs) {
      EXPECT_TRUE(
          std::all_of(output->data(), output->data() + output->size(), [](std::byte b) { return b == std::byte{}; }));
    }
  };
  GuardedMemory small(64, 1, GuardSide::kAfter), large(72, 1, GuardSide::kAfter);
  std::fill(small.data(), small.data() + small.size(), std::byte{});
  std::fill(large.data(), large.data() + large.size(), std::byte{});
  const auto* const src = reinterpret_cast<const uint8_t*>(small.data());
  auto* const dst = reinterpret_cast<uint8_t*>(large.data());

  // A destination larger than the source, through the pointer that the low-power mode gives out.
  ASSERT_EQ(orxSetOperationMode(ORVIX_OP_LOW_POWER), 0);
  const auto remote = reinterpret_cast<slot::ScaleDownMNu8::Function*>(orxScaleDownMNu8R_.load());
  ASSERT_EQ(remote, &orxScaleDownMNu8Q);
  expectEntryAnswer(
      {}, [&] { orxScaleDownMNu8(src, 8, 8, 8, dst, 9, 8, 9); }, [&] { remote(src, 8, 8, 8, dst, 9, 8, 9); }, {&large});

  // A seed outside the image, in a wrapper that is written by hand.
  orxConnectedComponent component{};
  expectEntryAnswer(
      {}, [&] { orxFloodfillSimpleu8(src, 8, 8, 8, dst, 8, 8, 0, 1, &component, 4, dst); },
      [&] { orxFloodfillSimpleu8Qc(src, 8, 8, 8, dst, 8, 8, 0, 1, &component, 4, dst); }, {&large});

  // An odd width, in a function that is not remoted yet.
  expectEntryAnswer(
      {errorLine("orxScaleDownBy2Gaussian5x5f32Qc is not yet remoted.")},
      [&] { orxScaleDownBy2Gaussian5x5f32(reinterpret_cast<const float*>(src), 3, 4, reinterpret_cast<float*>(dst)); },
      [&] {
        orxScaleDownBy2Gaussian5x5f32Qc(reinterpret_cast<const float*>(src), 3, 4, reinterpret_cast<float*>(dst));
      },
      {&large});
  EXPECT_EQ(orxCopyQc(nullptr, src, 8), -1);
  EXPECT_EQ(log.take(), Lines{errorLine("orxCopyQc is not yet remoted.")});
}

TEST_F(Frame, ARecoveryWithoutAHandleOnlyReloads) {
  EXPECT_EQ(adspSSRcleanUpSequence(0), -1);
  EXPECT_EQ(cdsp_domain_handle, 111u);
  EXPECT_EQ(takeSteps().size(), 1 + 10 * 3u);
  EXPECT_EQ(fakeDsp()->sleeps, 0);
}

TEST_F(Frame, OnlyTheWrappersOwnFlagsGovernTheLimits) {
  const Tracing tracing;
  const Override entryChecks(HW_constraint_checks_enable, 0), copy(D4_constraint_checks_enable, 0);
  EXPECT_EQ(median(orxFilterMedian3x3u8_v3Q, 176), 32768);
  EXPECT_EQ(log.take(), Lines{});

  const Override warnings(libLogPrintQ_abstractionLayer, true);
  EXPECT_EQ(median(orxFilterMedian3x3u8_v3Qc, 176), 32768);
  EXPECT_EQ(log.take(), Lines{"D/orvix_lib_log: orxFilterMedian3x3u8_v3Q_abstractionLayer: Warning - Unsatisfied HW "
                              "limitation, will try CPU"});
  EXPECT_EQ(fallBacks + handlesCalled().size(), 0u);

  const WithoutLimits unlimited;
  EXPECT_EQ(median(orxFilterMedian3x3u8_v3Qc, 176), ORVIX_SUCCESS);
}

TEST_F(Frame, LengthsThatDoNotFitStayOnTheCpuAndNullHasNone) {
  for (uint32_t side : {65536u, UINT32_MAX}) {
    EXPECT_EQ(median(orxFilterMedian3x3u8_v3Qc, side, side), kFromFallBack);
    EXPECT_TRUE(handlesCalled().empty());
  }
  static_assert(!dsp::sendable(dsp::imageLength(-2, -1, 0, 1)));
  EXPECT_EQ(sent([] { orxFilterMedian3x3u8Qc(fakePointer(), 65535, 65537, 0, nullptr, 0); }),
            (Arguments{fakePointer(), UINT32_MAX, 65535, 65537, 0, nullptr, 0, 0}));
}

TEST_F(Frame, UtilitiesPassTheirArgumentsOn) {
  const auto p = fakePointer();
  EXPECT_EQ(sent([&] { orxRegisterBufQ(p, 4096, 9); }), (Arguments{p, 4096, 9}));
  EXPECT_EQ(sent([&] { orx_cache_flush_invalidateQ(p, 4096); }), (Arguments{p, 4096, p, 4096}));
  EXPECT_EQ(sent([&] { orxInvalidateOutputBuffer6Q(p, 1, p + 1, 2, p + 2, 3, p + 3, 4, p + 4, 5, p + 5, 6); }),
            (Arguments{p, 1, p + 1, 2, p + 2, 3, p + 3, 4, p + 4, 5, p + 5, 6}));
  EXPECT_EQ(orxD4GetClk(), uint64_t{101} << 32);
  EXPECT_EQ(orxUpdateDSPMsgFlagQ(1), ORVIX_SUCCESS);
}

TEST_F(Frame, OfTheUtilitiesOnlyTheTimeProbeRecovers) {
  fakeDsp()->answers = {104, 104, 104};
  EXPECT_EQ(orxInvalidateOutputBufferQ(fakePointer(), 1), 104);
  EXPECT_EQ(orxUpdateDSPMsgFlagQ(1), ORVIX_FAILURE);
  EXPECT_EQ(probeD4TimeQ(1, 2), 0x100000002);
  fakeDsp()->restart();
  EXPECT_EQ(probeD4TimeQ(1, 2), 0);
  EXPECT_EQ(cdsp_domain_handle, 102u);
}

}  // namespace
}  // namespace orx::test
