// Eight threads calling eight families at once, each on its own images, with the scratch pool off and on. Every
// thread must get what a call alone gets. The thread sanitizer runs this too.
#include <barrier>
#include <thread>

#include "orvix/orvix.h"
#include "tests/support/testing.h"

namespace orx::test {
namespace {

constexpr uint32_t kWidth = 96, kHeight = 72;

using Bytes = std::vector<uint8_t>;

// Flattens wider results into bytes, so that all the calls share one return type and compare with
// a plain inequality.
template <class T>
Bytes bytesOf(const std::vector<T>& values) {
  const auto* first = reinterpret_cast<const uint8_t*>(values.data());
  return {first, first + values.size() * sizeof(T)};
}

const Picture<uint8_t>& scene() {
  // Built on first use, which is in the single-threaded pass of the test, and then only read by
  // the threads.
  static const Picture<uint8_t> picture = Picture<uint8_t>::from(kWidth, kHeight, [](uint32_t x, uint32_t y) {
    // Fine texture on a checkerboard of 9 by 7 blocks, which gives the filters both detail and
    // strong edges. The largest value is 96 + 120 = 216, so nothing wraps.
    return static_cast<uint8_t>((x * 7 + y * 13) % 97 + ((x / 9 + y / 7) % 2) * 120);
  });
  return picture;
}

// Each call's whole output, from the same source.
const std::function<Bytes()> kCalls[] = {
    [] {
      Bytes dst(kWidth * kHeight);
      orxFilterGaussian5x5u8_v2(scene(), kWidth, kHeight, kWidth, dst.data(), kWidth, 1);
      return dst;
    },
    [] {
      Bytes dst(kWidth * kHeight);
      std::vector<int16_t> gx(kWidth * kHeight), gy(kWidth * kHeight);
      // The gradient stride is in bytes, hence twice the width for 16-bit values. The status goes
      // in as one more byte, so a call that fails under load counts as a mismatch.
      const orxStatus status = orxFilterCannyu8(scene(), kWidth, kHeight, kWidth, 3, 50, 150, 0, dst.data(), kWidth,
                                                gx.data(), gy.data(), 2 * kWidth);
      dst.push_back(static_cast<uint8_t>(status));
      return dst;
    },
    [] {
      // Room for 500 corners of two coordinates each. The list is then cut to the number found,
      // and that number is appended.
      std::vector<uint32_t> xy(2 * 500), count(1);
      orxCornerFast9u8(scene(), kWidth, kHeight, kWidth, 20, 3, xy.data(), 500, count.data());
      xy.resize(2 * count[0]);
      xy.push_back(count[0]);
      return bytesOf(xy);
    },
    [] {
      // The integral image has one more row and column than the source: 97 by 73 values, with a
      // stride of 388 bytes.
      std::vector<uint32_t> integral((kWidth + 1) * (kHeight + 1));
      orxIntegrateImageu8_v2(scene(), kWidth, kHeight, kWidth, integral.data(), 4 * (kWidth + 1));
      return bytesOf(integral);
    },
    [] {
      Bytes dst(kWidth * kHeight);
      orxImageHistogramEqualizeu8(scene(), kWidth, kHeight, kWidth, dst.data(), kWidth);
      return dst;
    },
    [] {
      // 96 by 72 to 50 by 37 is not a whole ratio on either axis.
      Bytes dst(50 * 37);
      orxScaleDownBLu8(scene(), kWidth, kHeight, kWidth, dst.data(), 50, 37, 50);
      return dst;
    },
    [] {
      // The nonzero first two terms of the bottom row make the divisor vary from pixel to pixel.
      constexpr float kProjection[9] = {0.9f, 0.05f, 10, -0.04f, 0.9f, 30, 1e-5f, 2e-5f, 1};
      Bytes dst(kWidth * kHeight);
      orxWarpPerspectiveu8_v2(scene(), kWidth, kHeight, kWidth, dst.data(), kWidth, kHeight, kWidth, kProjection);
      return dst;
    },
    [] {
      Bytes dst(kWidth * kHeight);
      orxBilateralFilter5x5u8(scene(), kWidth, kHeight, kWidth, dst.data(), kWidth);
      return dst;
    },
};

TEST(Threads, EightFamiliesAtOnceGiveWhatEachGivesAlone) {
  // Fixes the column before the reference results are taken, so both passes run the same bodies.
  useCpuColumn(ORX_IMPL_NEON);
  std::vector<Bytes> alone;
  for (const auto& call : kCalls) alone.push_back(call());

  for (const bool pooled : {false, true}) {
    SCOPED_TRACE(pooled ? "with the scratch pool" : "without the scratch pool");
    if (pooled) orxMemInit();
    // Holds the threads until all eight exist, so that their first calls overlap.
    std::barrier start(std::ssize(kCalls));
    // Each thread counts in its own element, so no lock is needed, and a failure shows which call
    // went wrong.
    std::vector<int> mismatches(std::size(kCalls));
    {
      // The inner block ends by joining the threads, so the pool is torn down and the counts are
      // read after the last call.
      std::vector<std::jthread> threads;
      for (size_t i = 0; i < std::size(kCalls); ++i) {
        threads.emplace_back([&, i] {
          start.arrive_and_wait();
          for (int round = 0; round < 20; ++round) mismatches[i] += kCalls[i]() != alone[i];
        });
      }
    }
    if (pooled) orxMemDeInit();
    EXPECT_EQ(mismatches, std::vector<int>(std::size(kCalls)));
  }
}

}  // namespace
}  // namespace orx::test
