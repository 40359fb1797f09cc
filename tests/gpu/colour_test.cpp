// The colour conversions. Their wrappers are also swept with the colour family's samples, which reach the GPU only
// at the sizes that the entries' column rules let through; these tests call the host functions at every size.
#include "gpgpu/functions/colour.h"

#include "catalogue/colour.h"
#include "tests/gpu/support/gpu_test.h"

namespace orx::test {
namespace {

using enum gpu::StatusKind;

// The GPU form takes only packed frames, which the packed variant of the sample sweeps.
const GpuRule kStridedFrame("ColorYCrCb420PseudoPlanarToRGB8888u8",
                            {.skipped = "its strides are padded, so it stays on the CPU"});

// Gives a host function and a CPU body the same result type.
template <auto kFunction, class = decltype(kFunction)>
struct WithStatus;
template <auto kFunction, class Result, class... Parameters>
struct WithStatus<kFunction, Result (*)(Parameters...)> {
  static int32_t call(Parameters... arguments) {
    if constexpr (std::is_void_v<Result>) {
      return kFunction(arguments...), 0;
    } else {
      return kFunction(arguments...);
    }
  }
};
template <auto kFunction>
constexpr auto withStatus = WithStatus<kFunction>::call;

template <auto kGpu, auto kCpu, class Pixel>
GpuSample frame() {
  return [](Sample& s) {
    const auto [width, height] = s.size();
    const auto src = s.input<uint8_t>(width, height + (height + 1) / 2, {.packed = true});
    const auto dst = s.output<Pixel>(width, height, {.packed = true});
    s.call(onGpu() ? withStatus<kGpu> : withStatus<kCpu>, src, width, height, dst.data);
  };
}

template <auto kGpu, auto kCpu, uint32_t kAcross, uint32_t kDown>
GpuSample units(uint32_t least = 1) {
  return [least](Sample& s) {
    const auto [width, height] = s.size({least, least});
    const uint32_t count = divideRoundingUp(width, 8 * kAcross) * divideRoundingUp(height, 8 * kDown);
    const auto src = s.input<uint8_t>(count * (kAcross * kDown + 2) * 64);
    const auto dst = s.output<uint8_t>(width, height, {.channels = 3, .packed = true});
    s.call(onGpu() ? withStatus<kGpu> : withStatus<kCpu>, src, width, height, dst.data);
  };
}

template <auto kGpu, auto kCpu>
GpuSample rgbImage(uint32_t dstChannels, SizeRule rule) {
  return [=](Sample& s) {
    const auto [width, height] = s.size(rule);
    const auto src = s.input<uint8_t>(width, height, {.channels = 3});
    const auto dst = s.output<uint8_t>(width, height, {.channels = dstChannels});
    s.call(onGpu() ? withStatus<kGpu> : withStatus<kCpu>, src, width, height, src.stride, dst.data, dst.stride);
  };
}

const struct Function {
  GpuSample sample;
  Lines messages;
} kFunctions[] = {
    {frame<orxGpuColorYUV420toRGB8888u8, orxColorYUV420toRGB8888u8, uint32_t>(),
     {"Failed to unmap mem objects .", "Failed to create kernels .",
      "Failed to set argments to the kernel for YUV 420 to RGB 8888 converstion."}},
    {frame<orxGpuColorYUV420toRGB565u8, orxColorYUV420toRGB565u8C, uint16_t>(),
     {"Failed to unmap mem objects .", "Failed to setup the kernel argments."}},
    {units<orxGpuColorYCrCbH1V1toRGB888u8, orxColorYCrCbH1V1toRGB888u8C, 1, 1>(),
     {"Failed to unmap mem objects .", "Failed to create kernels .",
      "Failed to set argments to the kernel for YCrCb H1V1 to RGB converstion."}},
    {units<orxGpuColorYCrCbH2V2toRGB888u8, orxColorYCrCbH2V2toRGB888u8C, 2, 2>(),
     {"Failed to unmap mem objects .", "Failed to create kernels .",
      "Failed to set argments to the kernel for YCrCb H2V2 to RGB converstion."}},
    {units<orxGpuColorYCrCbH1V2toRGB888u8, orxColorYCrCbH1V2toRGB888u8C, 1, 2>(8),
     {"Failed to unmap mem objects .", "Failed to setup the kernel argments."}},
    {units<orxGpuColorYCrCbH2V1toRGB888u8, orxColorYCrCbH2V1toRGB888u8C, 2, 1>(8),
     {"Failed to unmap mem objects .", "Failed to setup the kernel argments."}},
    {rgbImage<orxGpuColorRGB888toYCrCbu8, orxColorRGB888toYCrCbu8C>(3, {8, 8}),
     {"Failed to unmap mem objects .", "Failed to setup the kernel argments."}},
};

TEST(Colour, HostFunctionsAreRightFromTheirLeastSize) {
  for (const Function& function : kFunctions) {
    SCOPED_TRACE(&function - kFunctions);
    sweepGpu(function.sample);
  }
  sweepGpu(rgbImage<orxGpuColorRGB888ToGrayu8, orxColorRGB888ToGrayu8C>(1, {.widthStep = 4}));
}

TEST(Colour, HostFunctionsReportFailures) {
  for (const Function& function : kFunctions) {
    SCOPED_TRACE(&function - kFunctions);
    EXPECT_EQ(expectStatusKind(failEachCall(function.sample), kFirstError), function.messages);
  }
  // The gray conversion reports nothing, but cleans up all the same.
  const auto gray = rgbImage<orxGpuColorRGB888ToGrayu8, orxColorRGB888ToGrayu8C>(1, {.widthStep = 4});
  for (const Failure& failure : failEachCall(gray)) EXPECT_EQ(failure.messages, Lines{}) << failure.call;
}

TEST(Colour, TheSizeChoosesKernelAndRange) {
  using Conversion = int32_t(const uint8_t*, uint32_t, uint32_t, uint8_t*);
  const auto gray = [](const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
    return orxGpuColorRGB888ToGrayu8(src, width, height, 0, dst, 0), 0;
  };
  const std::tuple<Conversion*, Size, cl::Launch> cases[] = {
      {gray, {1000, 1000}, {"convertRgb2Gray", {250, 1000}}},
      {gray, {1000, 1001}, {"convertRgb2Gray2", {125, 1001}}},
      {gray, {1004, 1000}, {"convertRgb2Gray", {251, 1000}}},  // 8k + 4 columns take four pixels a work-item.
      {orxGpuColorYCrCbH2V2toRGB888u8, {17, 16}, {"convertYCrCbH2V2toRGB888", {16, 8}, {8, 8}}},
      {orxGpuColorYCrCbH1V1toRGB888u8, {9, 9}, {"convertYCrCbH1V1toRGB888", {16, 16}, {8, 8}}},
      {orxGpuColorYCrCbH1V2toRGB888u8, {16, 17}, {"YCrCbH1V2toRGB888u8", {256}}},
      {orxGpuColorYCrCbH2V1toRGB888u8, {24, 12}, {"YCrCbH2V1toRGB888u8", {256}}},
      {[](const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
         return orxGpuColorYUV420toRGB565u8(src, width, height, reinterpret_cast<uint16_t*>(dst));
       },
       {16, 16},
       {"colorYUV420toRGB565", {64, 64}}},
      {[](const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
         return orxGpuColorYUV420toRGB8888u8(src, width, height, reinterpret_cast<uint32_t*>(dst));
       },
       {9, 5},
       {"convertYUV420toRGB8888", {3, 3}}},
  };
  const Shared src(3 * 1004 * 1001), dst(4 * 1004 * 1001);
  for (const auto& [conversion, size, launch] : cases) {
    EXPECT_EQ(conversion(src, size.width, size.height, dst), 0);
    EXPECT_EQ(cl::takeLaunches(), std::vector{launch}) << launch.kernel;
  }

  // The H1V2, H2V1 and YCrCb conversions refuse widths and heights below 8; the others take any.
  EXPECT_EQ(orxGpuColorYCrCbH1V2toRGB888u8(src, 7, 16, dst), 397);
  EXPECT_EQ(orxGpuColorYCrCbH2V1toRGB888u8(src, 16, 7, dst), 397);
  EXPECT_EQ(orxGpuColorRGB888toYCrCbu8(src, 7, 8, 21, dst, 21), 397);
  EXPECT_EQ(orxGpuColorYCrCbH2V2toRGB888u8(src, 1, 1, dst), 0);
  EXPECT_EQ(cl::takeLaunches().size(), 1u);
}

// Above a million pixels the gray conversion takes eight pixels a work-item, which only a multiple of 8 can.
TEST(Colour, GrayOfManyPixelsKeepsEveryColumn) {
  const Picture<uint8_t> rgb = Picture<uint8_t>::random(3 * 1004, 1000);
  const Shared src(rgb.pixels), dst(1004 * 1000);
  orxColorRGB888ToGrayu8G(src, 1004, 1000, 0, dst, 0);
  std::vector<uint8_t> expected(1004 * 1000);
  orxColorRGB888ToGrayu8C(rgb, 1004, 1000, 0, expected.data(), 0);
  EXPECT_TRUE(dst.values() == expected);
  EXPECT_EQ(cl::takeLaunches().size(), 1u);
}

// What the GPU forms do not take runs on the CPU, with the same result.
TEST(Colour, WrappersLeaveToTheCpuWhatTheGpuCannotDo) {
  const Picture<uint8_t> rgb = Picture<uint8_t>::random(3 * 70000, 2);
  const Shared src(rgb.pixels);
  const uint32_t shapes[][4] = {{6, 2, 18, 6}, {8, 2, 3 * 70000, 8}, {8, 2, 24, 70000}, {8, 0, 24, 8}};
  for (const auto& [width, height, srcStride, dstStride] : shapes) {
    const Shared dst(2 * 70000), expected(2 * 70000);
    orxColorRGB888ToGrayu8G(src, width, height, srcStride, dst, dstStride);
    orxColorRGB888ToGrayu8C(src, width, height, srcStride, expected, dstStride);
    EXPECT_TRUE(dst.values() == expected.values()) << width << ' ' << srcStride << ' ' << dstStride;
  }

  // A frame with padded rows, as only a caller through the remote pointer can pass to the GPU column.
  const Shared frame(rgb.pixels);
  const Shared<uint32_t> rgba(8 * 6), reference(8 * 6);
  orxColorYCrCb420PseudoPlanarToRGB8888u8G(frame, 6, 6, 8, 8, rgba, 32);
  orxColorYCrCb420PseudoPlanarToRGB8888u8C(frame, 6, 6, 8, 8, reference, 32);
  EXPECT_TRUE(rgba.values() == reference.values());
  EXPECT_EQ(cl::takeLaunches(), std::vector<cl::Launch>{});
}

}  // namespace
}  // namespace orx::test
