// The integral image. The wrapper is also swept with the statistics family's samples.
#include "gpgpu/functions/integral.h"

#include "catalogue/statistics.h"
#include "tests/gpu/support/gpu_test.h"

namespace orx::test {
namespace {

// Runs the GPU integral image and holds it to the CPU's results, to sums worked out by hand on a
// flat image, and to the message of each step that fails. The sweep calls either implementation
// with one list of arguments, so the CPU function is wrapped to return a status too, 0 being what
// the GPU function gives on success. The output has one row and one column more than the source.
int32_t integralOnCpu(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint32_t* dst,
                      uint32_t dstStride) {
  orxIntegrateImageu8_v2C(src, width, height, srcStride, dst, dstStride);
  return 0;
}

// Any width, the narrowest ones with no column for the GPU's scan and strides in whole elements.
void integralSample(Sample& s) {
  const auto [width, height] = s.size();
  const auto src = s.input<uint8_t>(width, height);
  const auto dst = s.output<uint32_t>(width + 1, height + 1);
  s.call(onGpu() ? orxGpuIntegrateImageu8 : integralOnCpu, src, width, height, src.stride, dst, dst.stride);
}

TEST(Integral, HostFunctionIsRightOnEverySize) { sweepGpu(integralSample); }

TEST(Integral, ColumnsInFoursOnTheGpuAndTheRestOnTheCpu) {
  const std::tuple<Size, size_t> cases[] = {{{8, 5}, 2}, {{10, 3}, 2}, {{3, 4}, 1}, {{1, 1}, 1}};
  for (const auto& [size, columnItems] : cases) {
    const Shared src(size.width * size.height, uint8_t{255});
    const uint32_t pitch = size.width + 3;
    // The rows are two elements longer than the width + 1 columns written, and the 7s there must
    // survive, since the whole buffer is compared.
    const Shared<uint32_t> dst(pitch * (size.height + 1), 7);
    EXPECT_EQ(orxGpuIntegrateImageu8(src, size.width, size.height, size.width, dst, 4 * pitch), 0);
    std::vector<uint32_t> expected = dst.values();
    for (uint32_t r = 0; r <= size.height; ++r) {
      // An entry sums the r rows and c columns before it, so row 0 and column 0 are zero and the
      // last entry of the 8 x 5 case is 255 * 5 * 8 = 10200.
      for (uint32_t c = 0; c <= size.width; ++c) expected[r * pitch + c] = 255 * r * c;
    }
    EXPECT_EQ(dst.values(), expected) << size.width;
    // Widths 8 and 10 both give two column items, as 10 / 4 rounds down and leaves two columns
    // over. Widths 3 and 1 hold no whole four, yet one item is still launched.
    EXPECT_EQ(cl::takeLaunches(),
              (std::vector<cl::Launch>{{"integrateScanRows", {size.height}}, {"integrateScanCols", {columnItems}}}));
  }
}

TEST(Integral, ReportsFailures) {
  const auto sample = [](Sample& s) {
    const auto src = s.input<uint8_t>(14, 9);
    const auto dst = s.output<uint32_t>(15, 10);
    s.call(orxGpuIntegrateImageu8, src, 14, 9, src.stride, dst, dst.stride);
  };
  EXPECT_EQ(expectStatusKind(failEachCall(sample), gpu::StatusKind::kFirstError),
            (Lines{"Failed to unmap mem objects .", "Failed to create temp memory object.",
                   "Failed to create kernels .", "Failed to set argments to the scan row kernel for integral image.",
                   "Failed to execute the kernel for Integrate scan row.",
                   "Failed to set argments to the scan col kernel for integral image.",
                   "Failed to execute the kernel for Integrate scan col."}));

  const Shared src(64);
  const Shared<uint32_t> dst(100);
  // The 9 rows of 36 bytes take 81 elements and would fit behind dst + 1, so it is the pointer
  // into the middle of a buffer that is refused, not the size.
  EXPECT_EQ(orxGpuIntegrateImageu8(src, 8, 8, 8, dst + 1, 36), 396);
}

}  // namespace
}  // namespace orx::test
