// A client may call the wrappers directly, through the remote pointers, with arguments that the entry points refuse.
// On plain memory a wrapper would leave such a call to the CPU, which then reads and writes outside the buffers:
// each must answer as its entry point does. The GPU engine need not be up; when it is, the buffers are foreign.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <list>
#include <type_traits>

#include "catalogue/bilateral.h"
#include "catalogue/colour.h"
#include "catalogue/correlation.h"
#include "catalogue/edges.h"
#include "catalogue/features.h"
#include "catalogue/hough.h"
#include "catalogue/layout.h"
#include "catalogue/matching.h"
#include "catalogue/morphology.h"
#include "catalogue/scaling.h"
#include "catalogue/smoothing.h"
#include "catalogue/statistics.h"
#include "catalogue/threshold.h"
#include "catalogue/tracking.h"
#include "catalogue/warping.h"
#include "gpgpu/functions/canny.h"
#include "gpgpu/functions/correlation.h"
#include "gpgpu/functions/differences.h"
#include "gpgpu/functions/flow.h"
#include "gpgpu/functions/hough.h"
#include "tests/support/guarded_memory.h"
#include "tests/support/log_capture.h"

namespace orx::test {
namespace {

constexpr std::byte kPattern{0x5a};

// Buffers of exactly the bytes asked for, against a guard page, holding a pattern that a refused call leaves.
class Buffers {
 public:
  explicit Buffers(GuardSide side) : side_(side) {}

  template <class T>
  T* of(size_t count) {
    const GuardedMemory& memory = blocks_.emplace_back(count * sizeof(T), alignof(T), side_);
    std::memset(memory.data(), std::to_integer<int>(kPattern), memory.size());
    return reinterpret_cast<T*>(memory.data());
  }
  uint8_t* operator()(size_t count) { return of<uint8_t>(count); }

  bool untouched() const {
    for (const GuardedMemory& memory : blocks_) {
      for (size_t i = 0; i < memory.size(); ++i) {
        if (memory.data()[i] != kPattern) return false;
      }
    }
    return true;
  }

  // The entry point refuses the arguments, and the wrapper gives back its answer: result, log and no byte written.
  template <class Result, class... Parameters>
  void expectEntryAnswer(Result (*wrapper)(Parameters...), Result (*entry)(Parameters...),
                         std::type_identity_t<Parameters>... arguments) {
    LogCapture log;
    const auto answerOf = [&](auto* function) {
      if constexpr (std::is_void_v<Result>) {
        function(arguments...);
        return 0;
      } else {
        return function(arguments...);
      }
    };
    const auto expected = answerOf(entry);
    const Lines refusal = log.take();
    ASSERT_TRUE(!refusal.empty() || expected != decltype(expected){}) << "the entry point takes these arguments";
    ASSERT_TRUE(untouched()) << "the entry point wrote";
    EXPECT_EQ(answerOf(wrapper), expected);
    EXPECT_EQ(log.take(), refusal);
    EXPECT_TRUE(untouched()) << "the wrapper wrote";
  }

 private:
  GuardSide side_;
  std::list<GuardedMemory> blocks_;
};

struct Refusal {
  const char* wrapper;
  const char* why;
  std::function<void(Buffers&)> call;
};

// Each case would run the CPU outside its buffers, or on a null pointer.
const Refusal kRefusals[] = {
    {"orxScaleDownMNu8G", "a destination larger than the source",
     [](Buffers& b) { b.expectEntryAnswer(orxScaleDownMNu8G, orxScaleDownMNu8, b(64), 8, 8, 8, b(72), 9, 8, 9); }},
    {"orxScaleDownBy2Gaussian5x5u8G", "an odd width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxScaleDownBy2Gaussian5x5u8G, orxScaleDownBy2Gaussian5x5u8, b(45 * 20), 45, 20, b(22 * 10));
     }},
    {"orxScaleDownBy2Gaussian5x5u8_v2G", "a destination row shorter than half the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxScaleDownBy2Gaussian5x5u8_v2G, orxScaleDownBy2Gaussian5x5u8_v2, b(9 * 8), 9, 8, 9,
                           b(4 * 4), 4);
     }},
    {"orxScaleUpBy2Gaussian5x5u8G", "a destination row shorter than twice the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxScaleUpBy2Gaussian5x5u8G, orxScaleUpBy2Gaussian5x5u8_v2, b(64), 8, 8, 8, b(8 * 16), 8);
     }},
    {"orxScaleDownBy4u8G", "a source row shorter than the width",
     [](Buffers& b) { b.expectEntryAnswer(orxScaleDownBy4u8G, orxScaleDownBy4u8_v2, b(8 * 16), 16, 16, 8, b(16), 4); }},
    {"orxFilterGaussian3x3u8G", "a source row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxFilterGaussian3x3u8G, orxFilterGaussian3x3u8_v2, b(64), 16, 8, 8, b(128), 16, 1);
     }},
    {"orxFilterGaussian5x5u8G", "a source row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxFilterGaussian5x5u8G, orxFilterGaussian5x5u8_v2, b(64), 16, 8, 8, b(128), 16, 1);
     }},
    {"orxBoxFilter3x3u8G", "a source row shorter than the width",
     [](Buffers& b) { b.expectEntryAnswer(orxBoxFilter3x3u8G, orxBoxFilter3x3u8, b(64), 16, 8, 8, b(128), 16); }},
    {"orxBoxFilter5x5u8G", "a source row shorter than the width",
     [](Buffers& b) { b.expectEntryAnswer(orxBoxFilter5x5u8G, orxBoxFilter5x5u8, b(64), 16, 8, 8, b(128), 16); }},
    {"orxBoxFilter11x11u8G", "a source row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxBoxFilter11x11u8G, orxBoxFilter11x11u8, b(24 * 12), 32, 12, 24, b(32 * 12), 32);
     }},
    {"orxFilterMedian3x3u8G", "a source row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxFilterMedian3x3u8G, orxFilterMedian3x3u8_v2, b(64), 16, 8, 8, b(128), 16);
     }},
    {"orxBilateralFilter5x5u8G", "a source row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxBilateralFilter5x5u8G, orxBilateralFilter5x5u8, b(64), 16, 8, 8, b(128), 16);
     }},
    {"orxFilterDilate3x3u8G", "a destination row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxFilterDilate3x3u8G, orxFilterDilate3x3u8_v2, b(128), 16, 8, 16, b(64), 8);
     }},
    {"orxFilterErode3x3u8G", "a destination row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxFilterErode3x3u8G, orxFilterErode3x3u8_v2, b(128), 16, 8, 16, b(64), 8);
     }},
    {"orxFilterCorr3x3s8G", "no kernel",
     [](Buffers& b) {
       b.expectEntryAnswer(orxFilterCorr3x3s8G, orxFilterCorr3x3s8_v2, nullptr, b(128), 16, 8, 16, b(128), 16);
     }},
    {"orxFilterCorrSep9x9s16G", "a source row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxFilterCorrSep9x9s16G, orxFilterCorrSep9x9s16_v2, b.of<int16_t>(9), b.of<int16_t>(8 * 16),
                           16, 16, 16, b.of<int16_t>(16 * 16), b.of<int16_t>(16 * 16), 32);
     }},
    {"orxFilterCorrSep11x11s16G", "a source row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxFilterCorrSep11x11s16G, orxFilterCorrSep11x11s16_v2, b.of<int16_t>(11),
                           b.of<int16_t>(8 * 16), 16, 16, 16, b.of<int16_t>(16 * 16), b.of<int16_t>(16 * 16), 32);
     }},
    {"orxFilterThresholdu8G", "a source row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxFilterThresholdu8G, orxFilterThresholdu8_v2, b(64), 16, 8, 8, b(128), 16, 9u);
     }},
    {"orxFilterSobel3x3u8G", "a source row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxFilterSobel3x3u8G, orxFilterSobel3x3u8_v2, b(64), 16, 8, 8, b(128), 16);
     }},
    {"orxFilterCanny3x3u8G", "a source row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxFilterCanny3x3u8G, orxFilterCanny3x3u8_v2, b(64), 16, 8, 8, b(128), 16, 10, 20);
     }},
    {"orxImageGradientInterleavedf32G", "a gradient row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxImageGradientInterleavedf32G, orxImageGradientInterleavedf32_v2, b(128), 16, 8, 16,
                           b.of<float>(16 * 8), 64);
     }},
    {"orxImageDiffs16G", "a source row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxImageDiffs16G, orxImageDiffs16, b.of<int16_t>(64), b.of<int16_t>(64), 16, 8, 16,
                           b.of<int16_t>(128), 32);
     }},
    {"orxSumOfAbsoluteDiffs8x8u8G", "a patch row shorter than 8",
     [](Buffers& b) {
       b.expectEntryAnswer(orxSumOfAbsoluteDiffs8x8u8G, orxSumOfAbsoluteDiffs8x8u8_v2, b(4 * 8), 4, b(128), 16, 8, 16,
                           b.of<uint16_t>(128), 32);
     }},
    {"orxUpdateMotionHistoryu8s32G", "a history row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxUpdateMotionHistoryu8s32G, orxUpdateMotionHistoryu8s32, b(128), 16, 8, 16,
                           b.of<int32_t>(8 * 8), 32, 5, 10);
     }},
    {"orxColorRGB888ToGrayu8G", "a source row shorter than three bytes a pixel",
     [](Buffers& b) {
       b.expectEntryAnswer(orxColorRGB888ToGrayu8G, orxColorRGB888ToGrayu8, b(16 * 8), 16, 8, 16, b(128), 16);
     }},
    {"orxColorRGB888toYCrCbu8G", "a source row shorter than three bytes a pixel",
     [](Buffers& b) {
       b.expectEntryAnswer(orxColorRGB888toYCrCbu8G, orxColorRGB888toYCrCbu8_v2, b(16 * 8), 16, 8, 16, b(48 * 8), 48);
     }},
    {"orxColorYCrCbH1V1toRGB888u8G", "no destination",
     [](Buffers& b) {
       b.expectEntryAnswer(orxColorYCrCbH1V1toRGB888u8G, orxColorYCrCbH1V1toRGB888u8, b(384), 16, 8, nullptr);
     }},
    {"orxColorYCrCbH1V2toRGB888u8G", "no destination",
     [](Buffers& b) {
       b.expectEntryAnswer(orxColorYCrCbH1V2toRGB888u8G, orxColorYCrCbH1V2toRGB888u8, b(384), 16, 8, nullptr);
     }},
    {"orxColorYCrCbH2V1toRGB888u8G", "no destination",
     [](Buffers& b) {
       b.expectEntryAnswer(orxColorYCrCbH2V1toRGB888u8G, orxColorYCrCbH2V1toRGB888u8, b(384), 16, 8, nullptr);
     }},
    {"orxColorYCrCbH2V2toRGB888u8G", "no destination",
     [](Buffers& b) {
       b.expectEntryAnswer(orxColorYCrCbH2V2toRGB888u8G, orxColorYCrCbH2V2toRGB888u8, b(384), 16, 8, nullptr);
     }},
    {"orxColorYUV420toRGB565u8G", "no destination",
     [](Buffers& b) {
       b.expectEntryAnswer(orxColorYUV420toRGB565u8G, orxColorYUV420toRGB565u8, b(192), 16, 8, nullptr);
     }},
    {"orxColorYCrCb420PseudoPlanarToRGB8888u8G", "an output row shorter than four bytes a pixel",
     [](Buffers& b) {
       b.expectEntryAnswer(orxColorYCrCb420PseudoPlanarToRGB8888u8G, orxColorYCrCb420PseudoPlanarToRGB8888u8, b(192),
                           16, 8, 16, 16, b.of<uint32_t>(16 * 8), 32);
     }},
    {"orxImageIntensityStatsG", "a rectangle past the right edge",
     [](Buffers& b) {
       b.expectEntryAnswer(orxImageIntensityStatsG, orxImageIntensityStats, b(64 * 64), 64, 60, 0, 8, 8, b.of<float>(1),
                           b.of<float>(1));
     }},
    {"orxImageIntensityHistogramG", "a rectangle that starts before the image",
     [](Buffers& b) {
       b.expectEntryAnswer(orxImageIntensityHistogramG, orxImageIntensityHistogram, b(64 * 64), 64, -1, 0, 8, 8,
                           b.of<uint32_t>(256));
     }},
    {"orxIntegrateImageu8G", "an integral row shorter than the width and one",
     [](Buffers& b) {
       b.expectEntryAnswer(orxIntegrateImageu8G, orxIntegrateImageu8_v2, b(128), 16, 8, 16, b.of<uint32_t>(16 * 9), 64);
     }},
    {"orxWarpPerspectiveu8G", "no matrix",
     [](Buffers& b) {
       b.expectEntryAnswer(orxWarpPerspectiveu8G, orxWarpPerspectiveu8, b(128), 16, 8, b(128), 16, 8, nullptr);
     }},
    {"orxWarpPerspectiveu8_v2G", "a destination row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxWarpPerspectiveu8_v2G, orxWarpPerspectiveu8_v2, b(128), 16, 8, 16, b(64), 16, 8, 8,
                           b.of<float>(9));
     }},
    {"orx3ChannelWarpPerspectiveu8G", "no matrix",
     [](Buffers& b) {
       b.expectEntryAnswer(orx3ChannelWarpPerspectiveu8G, orx3ChannelWarpPerspectiveu8, b(384), 16, 8, b(384), 16, 8,
                           nullptr);
     }},
    {"orx3ChannelWarpPerspectiveu8_v2G", "a source row shorter than three bytes a pixel",
     [](Buffers& b) {
       b.expectEntryAnswer(orx3ChannelWarpPerspectiveu8_v2G, orx3ChannelWarpPerspectiveu8_v2, b(128), 16, 8, 16, b(384),
                           16, 8, 48, b.of<float>(9));
     }},
    {"orxRemapRGBA8888NNu8G", "map rows shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxRemapRGBA8888NNu8G, orxRemapRGBA8888NNu8, b(512), 16, 8, 64, b(512), 16, 8, 64,
                           b.of<float>(64), b.of<float>(64), 32);
     }},
    {"orxTransformAffineClippedu8G", "a destination row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxTransformAffineClippedu8G, orxTransformAffineClippedu8, b(128), 16, 8, 16, b.of<float>(6),
                           b(64), 16, 8, 8, b.of<uint32_t>(16));
     }},
    {"orxTransformAffineClippedu8_v2G", "a destination row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxTransformAffineClippedu8_v2G, orxTransformAffineClippedu8_v2, b(128), 16, 8, 16,
                           b.of<float>(6), b(64), 16, 8, 8, b.of<uint32_t>(16), ORVIX_INTERPOLATION_BILINEAR);
     }},
    {"orxTransformAffine8x8u8G", "a patch row shorter than 8",
     [](Buffers& b) {
       b.expectEntryAnswer(orxTransformAffine8x8u8G, orxTransformAffine8x8u8_v2, b(128), 16, 8, 16, b.of<int32_t>(2),
                           b.of<int32_t>(4), b(4 * 8), 4);
     }},
    {"orxTransformAffineu8_v2G", "a patch row shorter than its width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxTransformAffineu8_v2G, orxTransformAffineu8_v2, b(128), 16, 8, 16, b.of<float>(2),
                           b.of<float>(4), b(4 * 6), 6, 6, 4);
     }},
    {"orxCopyRotated17x17u8G", "no region",
     [](Buffers& b) { b.expectEntryAnswer(orxCopyRotated17x17u8G, orxCopyRotated17x17u8, nullptr, b(17 * 17), 3); }},
    {"orxCornerHarrisu8G", "a source row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxCornerHarrisu8G, orxCornerHarrisu8, b(16 * 16), 32, 16, 16, 0, b.of<uint32_t>(16), 8,
                           b.of<uint32_t>(1), 0);
     }},
    {"orxHoughCircleu8G", "a source row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxHoughCircleu8G, orxHoughCircleu8, b(16 * 16), 32, 16, 16, b.of<orxCircle>(4),
                           b.of<uint32_t>(1), 4, 3, 100, 4, 2, 6, b(1 << 16));
     }},
    {"orxHoughLineu8G", "a source row shorter than the width",
     [](Buffers& b) {
       b.expectEntryAnswer(orxHoughLineu8G, orxHoughLineu8, b(16 * 16), 32, 16, 16, 0.5f, 4, b.of<uint32_t>(1),
                           b.of<orxHoughLine>(4));
     }},
    {"orxTrackBMOpticalFlow16x16u8G", "no count",
     [](Buffers& b) {
       b.expectEntryAnswer(orxTrackBMOpticalFlow16x16u8G, orxTrackBMOpticalFlow16x16u8, b(64 * 64), b(64 * 64), 64, 64,
                           64, 16, 16, 48, 48, 16, 8, 8, 1, 0, nullptr, b.of<uint32_t>(16), b.of<uint32_t>(16),
                           b.of<uint32_t>(16), b.of<uint32_t>(16));
     }},
};

TEST(Wrappers, AnswerWhatTheirEntryPointsRefuseAsTheyDo) {
  for (const Refusal& refusal : kRefusals) {
    for (const GuardSide side : {GuardSide::kAfter, GuardSide::kBefore}) {
      SCOPED_TRACE(testing::Message() << refusal.wrapper << ", " << refusal.why
                                      << (side == GuardSide::kAfter ? ", guard after" : ", guard before"));
      Buffers buffers(side);
      refusal.call(buffers);
    }
  }
}

}  // namespace
}  // namespace orx::test
