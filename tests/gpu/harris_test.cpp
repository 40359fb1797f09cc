// The Harris detector. Its wrapper is in a slot, and is swept with the family's sample as well.
#include "gpgpu/functions/harris.h"

#include "catalogue/features.h"
#include "gpgpu/engine/programs.h"
#include "tests/gpu/support/gpu_test.h"

namespace orx::test {
namespace {

using Corners = std::vector<uint32_t>;
using Detector = void(const uint8_t*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t*, uint32_t, uint32_t*, int32_t);

struct Frame {
  uint32_t width, height, stride;
  std::vector<uint8_t> pixels;
};

// Bright squares on black, so that every square has four corners; the padding of each row is noise.
Frame squares(uint32_t width, uint32_t height, uint32_t stride) {
  Frame picture{width, height, stride, std::vector<uint8_t>(size_t{stride} * height)};
  uint32_t noise = 12345;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < stride; ++x) {
      noise = noise * 1103515245 + 12345;
      const bool inSquare = (x / 8) % 2 == 1 && (y / 8) % 2 == 1;
      picture.pixels[y * stride + x] = x >= width ? noise >> 24 : inSquare ? 200 + x % 3 : 10;
    }
  }
  return picture;
}

// The corners that a detector lists, or the count alone when it listed none.
Corners detect(Detector* detector, const Frame& picture, uint32_t border, int32_t threshold, uint32_t capacity = 400) {
  const Shared src(picture.pixels);
  std::vector<uint32_t> xy(2 * std::max(capacity, 1u));
  uint32_t count = 77;
  detector(src, picture.width, picture.height, picture.stride, border, xy.data(), capacity, &count, threshold);
  xy.resize(2 * std::min(count, capacity));
  return count ? xy : Corners{count};
}

TEST(Harris, FindsTheCornersOfTheReferenceInsideTheImageOnly) {
  // Noise in the padding made corners near the right edge when the scan was as narrow as the border asked.
  for (const auto& [width, height, stride] : {std::tuple(40u, 33u, 40u), {45, 41, 64}, {37, 30, 48}}) {
    const Frame picture = squares(width, height, stride);
    for (const uint32_t border : {0u, 3u, 9u, UINT32_MAX}) {
      SCOPED_TRACE(testing::Message() << width << 'x' << height << ", stride " << stride << ", border " << border);
      const Corners expected = detect(orxCornerHarrisu8C, picture, border, 1000);
      EXPECT_EQ(detect(orxCornerHarrisu8G, picture, border, 1000), expected);
      EXPECT_EQ(cl::takeLaunches(), (std::vector<cl::Launch>{{"harrisC_ixy", {stride / 8, height}},
                                                             {"harrisC_gs1", {stride / 4, height}},
                                                             {"harrisC_gs2", {stride / 4, 1}},
                                                             {"harrisCResp", {stride, height}}}));
      if (border == 0) {
        EXPECT_GT(expected.size(), 8u) << "the squares have corners";
      }
    }
  }
  // A short list holds the first corners in scan order.
  const Frame picture = squares(40, 40, 40);
  EXPECT_EQ(detect(orxCornerHarrisu8G, picture, 0, 1000, 3), detect(orxCornerHarrisu8C, picture, 0, 1000, 3));
  EXPECT_EQ(detect(orxCornerHarrisu8G, picture, 0, 1000, 0), Corners{0});
}

TEST(Harris, TheThresholdReachesTheGpuAsAFloat) {
  // 2^24 + 1 is not a float, and becomes 2^24; below 2^24 the threshold is exact.
  const Frame picture = squares(48, 48, 48);
  for (const int32_t threshold : {0, 1000, 5000000}) {
    EXPECT_EQ(detect(orxCornerHarrisu8G, picture, 0, threshold), detect(orxCornerHarrisu8C, picture, 0, threshold));
  }
  EXPECT_EQ(detect(orxCornerHarrisu8G, picture, 0, 16777217), detect(orxCornerHarrisu8C, picture, 0, 16777216));
}

TEST(Harris, RefusesWhatDoesNotFitAndClearsTheCount) {
  const Shared src(40 * 40);
  uint32_t xy[8], count = 77;
  const std::tuple<uint32_t, uint32_t, uint32_t> refused[] = {{32768, 1, 32768}, {8, 32768, 8}, {20, 20, 19}};
  for (const auto& [width, height, stride] : refused) {
    EXPECT_EQ(orxGpuCornerHarrisu8(src, width, height, stride, 0, xy, 4, &count, 0), 397);
    EXPECT_EQ(count, 0u);
    count = 77;
  }
  std::vector<uint8_t> plain(40 * 40);
  LogCapture log;
  EXPECT_EQ(orxGpuCornerHarrisu8(plain.data(), 40, 40, 40, 0, xy, 4, &count, 0), 396);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(gpuMessages(log.take()), Lines{"Failed to find ION mapped buff ."});
  EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});

  // The wrapper gives a refused call to the CPU.
  const Frame wide = squares(32800, 24, 32800);
  EXPECT_EQ(detect(orxCornerHarrisu8G, wide, 0, 1000), detect(orxCornerHarrisu8C, wide, 0, 1000));
  EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});
}

TEST(Harris, ReportsFailures) {
  const auto sample = [](Sample& s) {
    const auto src = s.input<uint8_t>(40, 30);
    const auto xy = s.output<uint32_t>(2 * 50), count = s.output<uint32_t>(1);
    s.call(orxGpuCornerHarrisu8, src, 40, 30, src.stride, 0, xy, 50, count, 1000);
  };
  // A buffer that the cache cannot lend is a lack of memory.
  std::vector<Failure> failures = failEachCall(sample);
  for (const Failure& failure : failures) {
    if (failure.call != "clCreateBuffer") continue;
    EXPECT_EQ(failure.result, 399);
    EXPECT_EQ(failure.messages, Lines{"failed to create memory objs."});
  }
  std::erase_if(failures, [](const Failure& failure) { return failure.call == "clCreateBuffer"; });
  EXPECT_EQ(expectStatusKind(failures, gpu::StatusKind::kFirstError),
            (Lines{"Failed to create kernels .", "Failed to unmap buff .", "Failed to setup the kernel1 argments.",
                   "Failed to setup the kernel2 argments.", "Failed to setup the kernel3 argments.",
                   "Failed to setup the kernel4 argments.", "Failed to ndrange kernels2!", "clEnqueueImage failed  "}));
}

TEST(Harris, ExportedHelpersListAndSetArguments) {
  const uint8_t map[] = {1, 0, 1, 9, 0, 1, 1, 0, 1, 1, 1, 9};  // 3 x 3 in rows of 4.
  uint32_t xy[8] = {};
  EXPECT_EQ(_gpuHarrisPostProcessing(map, xy, 3, 3, 4, 3, 0), 3u);
  EXPECT_EQ(std::vector(xy, xy + 6), (std::vector<uint32_t>{0, 0, 2, 0, 1, 1}));
  EXPECT_EQ(_gpuHarrisPostProcessing(map, xy, 3, 3, 4, 8, 1), 1u);
  EXPECT_EQ(_gpuHarrisPostProcessing(map, xy, 3, 3, 4, 8, 2), 0u);
  EXPECT_EQ(_gpuHarrisPostProcessing(map, xy, 3, 3, 4, -1, 0), 0u);

  cl_int error = 0;
  const cl_kernel kernel = _gpuCreateKernel(static_cast<int32_t>(gpu::Program::harrisCResp), &error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(_gpuHarrisSetupKernelArgs4(kernel, nullptr, nullptr, 8, 8, 1.0f), 0);
  _gpuDestroyKernel(kernel);
}

}  // namespace
}  // namespace orx::test
