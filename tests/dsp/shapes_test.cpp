#include <vector>

#include "catalogue/shapes.h"
#include "dsp/hough.h"
#include "dsp/shapes.h"
#include "tests/dsp/on_dsp.h"

namespace orx::test {
namespace {

using Wire_shapes = OnDsp;

TEST_F(Wire_shapes, FloodFillsAlwaysSendARecord) {
  const auto src = fakePointer(), dst = fakePointer(64), queue = fakePointer(128);
  orxConnectedComponent component;
  // The queue takes 48 bytes for each pixel of the longer side: 48 x 640 = 30720 here, and 48 x
  // 300 = 14400 for the tall image below.
  const Arguments given =
      sent([&] { orxFloodfillSimpleu8Qc(src, 640, 480, 0, dst, 704, 3, 4, 9, &component, 8, queue); });
  EXPECT_EQ(given, (Arguments{src, 307200, 640, 480, 0, dst, 337920, 704, 3, 4, 9, &component, 1, 8, queue, 30720}));

  const Arguments absent = sent([&] { orxFloodfillSimpleu8Qc(src, 100, 300, 0, dst, 0, 3, 4, 9, nullptr, 4, queue); });
  ASSERT_EQ(absent.size(), 16u);
  // Without a record from the caller the wrapper sends an address of its own, but with length 0.
  EXPECT_NE(absent[11], Argument(nullptr));
  EXPECT_EQ(absent[12], Argument(0));
  EXPECT_EQ(absent.back(), Argument(14400));

  const WithoutLimits unlimited;
  const Arguments merged = sent([&] { orxFloodfillMergedu8Qc(src, 64, 4, 72, dst, 80, 3, 2, 9, nullptr, 8); });
  ASSERT_EQ(merged.size(), 15u);
  EXPECT_EQ((Arguments(merged.begin(), merged.begin() + 11)), (Arguments{src, 288, 64, 4, 72, dst, 320, 80, 3, 2, 9}));
  EXPECT_NE(merged[11], Argument(nullptr));
  EXPECT_EQ((Arguments(merged.begin() + 12, merged.end())), (Arguments{0, 8, 1}));
}

// Stands in column 1 of the simple flood fill, and notes the record that it receives.
struct SimpleFillOnCpu {
  static inline bool reached = false;
  static inline orxConnectedComponent* record = nullptr;
  static void fill(const uint8_t*, uint32_t, uint32_t, uint32_t, uint8_t*, uint32_t, uint32_t, uint32_t, uint8_t,
                   orxConnectedComponent* component, uint8_t, void*) {
    reached = true;
    record = component;
  }
  const Override<AnyFunction> standIn{slot::FloodfillSimpleu8::kId.entry(ORX_IMPL_NEON),
                                      reinterpret_cast<AnyFunction>(&fill)};
};

TEST_F(Wire_shapes, TheSimpleFloodFillRunsOnTheCpuWithARecord) {
  const SimpleFillOnCpu cpu;
  const auto src = fakePointer(), dst = fakePointer(64), queue = fakePointer(128);
  // The answer of 1 fails the remote call. The caller gave no record, yet the CPU function has to
  // receive one.
  fakeDsp()->answers = {1};
  orxFloodfillSimpleu8Qc(src, 64, 4, 0, dst, 0, 3, 2, 9, nullptr, 8, queue);
  EXPECT_TRUE(SimpleFillOnCpu::reached);
  EXPECT_NE(SimpleFillOnCpu::record, nullptr);

  // 48 bytes a row of the longer side do not fit 32 bits.
  SimpleFillOnCpu::reached = false;
  // 48 x 0x6000000 is 4831838208, above the 32-bit limit of 4294967296; wrapped, it would claim a
  // queue of only 536870912 bytes. The wrapper makes no remote call and runs the CPU function.
  EXPECT_EQ(sent([&] { orxFloodfillSimpleu8Qc(src, 0x6000000, 1, 0, dst, 0, 3, 0, 9, nullptr, 8, queue); }),
            Arguments{});
  EXPECT_TRUE(SimpleFillOnCpu::reached);
}

TEST_F(Wire_shapes, TheMergedFloodFillDeclinesWhatTheDspCannotTake) {
  // Real pixels are needed because column 1 runs on them further down. They are sized for the
  // larger stride of 100.
  std::vector<uint8_t> src(100 * 40, 5), dst(100 * 40);
  orxConnectedComponent component;
  const auto fill = [&](uint32_t stride) {
    return orxFloodfillMergedu8Qc(src.data(), 96, 40, stride, dst.data(), stride, 1, 1, 9, &component, 4);
  };
  EXPECT_EQ(sent([&] { EXPECT_EQ(fill(100), kDeclinedByDsp); }), Arguments{});
  const WithoutLimits unlimited;
  EXPECT_EQ(sent([&] { fill(100); }).size(), 15u);

  // The DSP's status, or after a failure column 1's, which always gets a record.
  EXPECT_EQ(fill(96), slot::FloodfillMergedu8::body(ORX_IMPL_NEON)(src.data(), 96, 40, 96, dst.data(), 96, 1, 1, 9,
                                                                   &component, 4));
  fakeDsp()->answers = {1};
  EXPECT_EQ(orxFloodfillMergedu8Qc(src.data(), 96, 40, 96, dst.data(), 96, 1, 1, 9, nullptr, 4), ORVIX_SUCCESS);
}

TEST_F(Wire_shapes, RegionsAndPolygonsSendWhatTheirCallersHold) {
  const auto seeds = fakePointer<uint32_t>(), labels = fakePointer<uint32_t>(64);
  const auto src16 = fakePointer<int16_t>(128);
  // The stride of 1280 bytes is 640 values, times 100 rows is 64000. Each of the 3 seeds has two
  // coordinates, so 6.
  EXPECT_EQ(sent([&] { orxImageSegmentationSeedRegionGrows16Qc(src16, 640, 100, 1280, 1, 9, seeds, 3, 1, labels, 0); }),
            (Arguments{src16, 64000, 640, 100, 1280, 1, 9, seeds, 6, 3, 1, labels, 64000, 0, 1}));
  // Three channels in packed rows: 3 x 640 x 100 = 192000.
  EXPECT_EQ(sent([&] { orxImageSegmentationSeedRegionGrows16Qc(src16, 640, 100, 0, 3, 9, seeds, 3, 1, labels, 0); })[1],
            Argument(192000));

  const auto polygon = fakePointer<uint32_t>();
  const auto flag = fakePointer<int16_t>(64);
  // The polygon counts 5 here, one for each vertex, while the bounding rectangle below counts two
  // for each. The null distance goes out with length 0.
  EXPECT_EQ(sent([&] { orxPointPolygonTestQc(5, polygon, 3, 4, nullptr, flag); }),
            (Arguments{5, polygon, 5, 3, 4, nullptr, 0, flag}));

  const auto hull = fakePointer<uint32_t>(64), count = fakePointer<uint32_t>(128), work = fakePointer<uint32_t>(256);
  // For 7 points the hull gets 7 + 2 = 9 entries and the work buffer 2 x 7 = 14.
  EXPECT_EQ(sent([&] { orxFindConvexHullQc(polygon, 7, hull, count, work); }),
            (Arguments{polygon, 7, 7, hull, 9, count, work, 14}));

  const auto src = fakePointer(), data = fakePointer(512);
  const auto circles = fakePointer<orxCircle>(64);
  const Arguments circle =
      sent([&] { orxHoughCircleu8Qc(src, 640, 480, 704, circles, count, 10, 5, 100, 20, 3, 30, data); });
  ASSERT_EQ(circle.size(), 16u);
  EXPECT_EQ(circle[1], Argument(337920));
  EXPECT_EQ(circle.back(), Argument(4 * 640 * 480)) << "the 32-bit words that callers provide";

  const auto lines = fakePointer<orxHoughLine>(64);
  EXPECT_EQ(sent([&] { orxHoughLineu8Qc(src, 600, 10, 640, 2.5f, 7, count, lines); }),
            (Arguments{src, 6400, 600, 10, 640, 2.5f, 7, count, 1, lines, 7}));

  const auto corners = fakePointer<uint32_t>(512);
  EXPECT_EQ(sent([&] { orxBoundingRectangleQc(polygon, 5, corners, corners + 1, corners + 2, corners + 3); }),
            (Arguments{polygon, 10, 5, corners, corners + 1, corners + 2, corners + 3}));

  const auto color = fakePointer(1024), dst = fakePointer(2048);
  // Four vertices take 8 coordinates and the colour one byte for each of the 3 channels. The
  // destination is 320 x 50 = 16000.
  EXPECT_EQ(sent([&] { orxFillConvexPolyu8Qc(4, polygon, 3, color, dst, 100, 50, 320); }),
            (Arguments{4, polygon, 8, 3, color, 3, dst, 16000, 100, 50, 320}));

  const auto workBuffer = fakePointer(4096);
  const Arguments grown =
      sent([&] { orxImageSegmentationRegionGrowQc(src, 600, 10, 640, 1, 9, 20, labels, 2400, workBuffer); });
  ASSERT_EQ(grown.size(), 14u);
  // The label stride of 2400 bytes is 600 words, so 6000 over 10 rows. The work buffer is (2400 +
  // 19200) x 10 = 216000. The last argument is left out of the comparison.
  EXPECT_EQ((Arguments(grown.begin(), grown.end() - 1)),
            (Arguments{src, 6400, 600, 10, 640, 1, 9, 20, labels, 6000, 2400, workBuffer, (2400 + 32 * 600) * 10}));
}

}  // namespace
}  // namespace orx::test
