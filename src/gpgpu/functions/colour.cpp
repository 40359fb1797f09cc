/*
 * Converts between colour formats by running one OpenCL kernel for each call on two registered GPU
 * buffers. Each host function checks what its kernel can take, describes the kernel, its log texts
 * and its range in a Conversion, and leaves the OpenCL steps to convert. The wrappers first let
 * the public entry's check turn a call away, then try the host function and fall back to the CPU
 * form when it refuses. A host function must therefore refuse before convert has begun, while the
 * destination is still untouched.
 */
#include "gpgpu/functions/colour.h"

#include "catalogue/colour.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/wrapper.h"
#include "support/arithmetic.h"

namespace orx {

using namespace gpu;

namespace {

// What sets one conversion apart: its kernel, its log lines and its range.
struct Conversion {
  Program program;
  const char* source;
  Range range;
  // The texts used when a conversion names none. Designated initialisers have to follow the order
  // of these members.
  Report argumentReport = "Failed to setup the kernel argments.";
  Report kernelReport = {};
  Report unmapReport = "Failed to unmap mem objects .";
};

// Hands both buffers over and runs the kernel on (src, dst, extra...).
template <class... Extra>
int32_t convert(const Conversion& conversion, const void* src, void* dst, const Extra&... extra) {
  // No step is tested here: the call keeps the first error and finish returns it.
  HostCall call(conversion.source, StatusKind::kFirstError);
  const auto [in, out] = call.lookUp(src, dst);
  call.handOver({in, out}, conversion.unmapReport);
  const cl_kernel kernel = call.createKernel(conversion.program, conversion.kernelReport);
  // The extra values follow the two buffers as arguments 2, 3 and so on, so their order and types
  // must match the kernel's parameters.
  call.setArguments(kernel, conversion.argumentReport, in, out, extra...);
  call.enqueue(kernel, conversion.range);
  return call.finish();
}

constexpr const char* kKernelReport = "Failed to create kernels .";

int32_t gray(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
             uint32_t dstStride) {
  // A stride of 0 means packed rows, as on the CPU.
  const uint64_t srcPitch = srcStride ? srcStride : uint64_t{width} * 3, dstPitch = dstStride ? dstStride : width;
  // The kernels learn the width only from the range: four or eight pixels for each work-item.
  if (!engineUp() || width == 0 || height == 0 || width % 4 != 0 || !fit<cl_ushort>(srcPitch, dstPitch)) {
    // The pitches are computed in 64 bits so that a huge width cannot slip through: 1431655768
    // times 3 would wrap to 8 in 32 bits.
    return kRefused;
  }
  // 1280 x 800 is 1024000 pixels and takes the eight-pixel kernel with 160 x 800 work-items. 1000
  // x 1000 is not above the limit and takes the other with 250 x 1000.
  const bool wide = uint64_t{width} * height > 1000000 && width % 8 == 0;
  const Conversion conversion{
      .program = wide ? Program::convertRgb2Gray2 : Program::convertRgb2Gray,
      .source = "src/gpgpu/engine/tzxGpuRGB888ToGray",
      .range = {.global = {width / (wide ? 8 : 4), height}, .offset = {0, 0}},
      .argumentReport = {},
      .unmapReport = {},
  };
  // The casts lose nothing, since fit has accepted both pitches.
  return convert(conversion, src, dst, cl_ushort(srcPitch), cl_ushort(dstPitch));
}

// Units of 8 x 16 or 16 x 8 pixels: the range has 64 work-items for each unit that it counts.
int32_t convertHalvedChroma(Program program, const char* source, size_t units, const uint8_t* src, uint32_t width,
                            uint32_t height, uint8_t* dst) {
  // From 8 x 8 on, both callers' formulas count at least one unit, so the range is not empty.
  if (!engineUp() || width < 8 || height < 8) return kRefused;
  return convert({.program = program, .source = source, .range = {.global = {64 * units}}}, src, dst,
                 Uint2{width, height});
}

// The strides of a packed frame, the only ones that the GPU form takes.
bool isPackedFrame(uint32_t width, uint32_t lumaStride, uint32_t chromaStride, uint32_t dstStride) {
  // The destination stride is in bytes, four to a pixel: 2560 for a width of 640. The 64-bit
  // product keeps a width of 2^30 from wrapping to 0.
  return lumaStride == width && chromaStride == width && dstStride == uint64_t{width} * 4;
}

}  // namespace

// ---- Host functions ----

int32_t orxGpuColorYUV420toRGB8888u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t* dst) {
  if (!engineUp()) return kRefused;
  // A work-item for each block of 4 x 2 pixels, with partial blocks counted: 642 x 481 gives 161 x
  // 241.
  const Conversion conversion{
      .program = Program::convertYUV420toRGB8888,
      .source = "src/gpgpu/engine/tzxGpuYUV420toRGB888",
      .range = {.global = {divideRoundingUp(width, 4u), divideRoundingUp(height, 2u)}},
      .argumentReport = "Failed to set argments to the kernel for YUV 420 to RGB 8888 converstion.",
      .kernelReport = kKernelReport,
  };
  return convert(conversion, src, dst, Uint2{width, height});
}

// However large the image.
int32_t orxGpuColorYUV420toRGB565u8(const uint8_t* src, uint32_t width, uint32_t height, uint16_t* dst) {
  if (!engineUp()) return kRefused;
  // The range is fixed at 4096 work-items, so the kernel learns the image size only from its last
  // argument.
  const Conversion conversion{
      .program = Program::colorYUV420toRGB565,
      .source = "src/gpgpu/engine/tzxGpuYUV420toRGB565",
      .range = {.global = {64, 64}},
  };
  return convert(conversion, src, dst, Uint2{width, height});
}

int32_t orxGpuColorYCrCbH1V1toRGB888u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  // The size goes to this kernel as signed integers, so each side must fit cl_int.
  if (!engineUp() || !fit<cl_int>(width, height)) return kRefused;
  // The global size is rounded up to whole groups of 8 x 8, as OpenCL 1.x requires: 642 x 481
  // becomes 648 x 488.
  const Conversion conversion{
      .program = Program::convertYCrCbH1V1toRGB888,
      .source = "src/gpgpu/engine/tzxGpuYCrCbH1V1toRGB888",
      .range = {.global = {roundUp(width, 8u), roundUp(height, 8u)}, .local = {8, 8}},
      .argumentReport = "Failed to set argments to the kernel for YCrCb H1V1 to RGB converstion.",
      .kernelReport = kKernelReport,
  };
  return convert(conversion, src, dst, Int2{cl_int(width), cl_int(height)});
}

// A work-item for each chroma sample.
int32_t orxGpuColorYCrCbH2V2toRGB888u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  if (!engineUp()) return kRefused;
  // Each group of 8 x 8 work-items stands for 16 x 16 pixels, and a partial block gets a whole
  // group: a width of 650 gives 41 groups, or 328 work-items.
  const Conversion conversion{
      .program = Program::convertYCrCbH2V2toRGB888,
      .source = "src/gpgpu/engine/tzxGpuYCrCbH2V2toRGB888",
      .range = {.global = {8 * divideRoundingUp(width, 16u), 8 * divideRoundingUp(height, 16u)}, .local = {8, 8}},
      .argumentReport = "Failed to set argments to the kernel for YCrCb H2V2 to RGB converstion.",
      .kernelReport = kKernelReport,
  };
  return convert(conversion, src, dst, Uint2{width, height});
}

int32_t orxGpuColorYCrCbH1V2toRGB888u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  // Units are 8 wide and 16 high; the width rounds down and the height up. 640 x 480 gives 80
  // times 30, or 2400 units and 153600 work-items.
  const size_t units = size_t{width / 8} * ((size_t{height} + 15) / 16);
  return convertHalvedChroma(Program::YCrCbH1V2toRGB888u8, "src/gpgpu/engine/tzxGpuYCrCbH1V2toRGB888", units, src,
                             width, height, dst);
}

int32_t orxGpuColorYCrCbH2V1toRGB888u8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  // Units are 16 wide and 8 high, and both counts round to the nearest: a width of 647 gives 40,
  // and 648 gives 41. The size is widened before the addition.
  const size_t units = (size_t{width} + 8) / 16 * ((size_t{height} + 4) / 8);
  return convertHalvedChroma(Program::YCrCbH2V1toRGB888u8, "src/gpgpu/engine/tzxGpuYCrCbH2V1toRGB888", units, src,
                             width, height, dst);
}

// A work-item for each eight pixels of a row.
int32_t orxGpuColorRGB888toYCrCbu8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride,
                                   uint8_t* dst, uint32_t dstStride) {
  // A narrower image would make width / 8 zero and leave the range empty.
  if (!engineUp() || width < 8 || height < 8) return kRefused;
  const Conversion conversion{
      .program = Program::RGB888toYCrCbu8,
      .source = "src/gpgpu/engine/tzxGpuRGB888toYCrCb",
      .range = {.global = {width / 8, height}, .offset = {0, 0}},
  };
  // The size goes first and the strides second; both are Uint2, so a swap would compile.
  return convert(conversion, src, dst, Uint2{width, height}, Uint2{srcStride, dstStride});
}

void orxGpuColorRGB888ToGrayu8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                               uint32_t dstStride) {
  // The status is dropped, so a caller cannot tell a refusal from a finished conversion. The
  // wrapper below calls gray itself because it needs the status to fall back.
  gray(src, width, height, srcStride, dst, dstStride);
}

// ---- Wrappers ----

void orxColorRGB888ToGrayu8G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                             uint32_t dstStride) {
  if (refusedByEntry(orxColorRGB888ToGrayu8, src, width, height, srcStride, dst, dstStride)) return;
  // Widths that are not a multiple of 4 and pitches beyond 16 bits are refused by gray and end up
  // on the CPU.
  onGpuOrCpu({src, dst}, gray, orxColorRGB888ToGrayu8V, src, width, height, srcStride, dst, dstStride);
}

void orxColorRGB888toYCrCbu8G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                              uint32_t dstStride) {
  if (refusedByEntry(orxColorRGB888toYCrCbu8_v2, src, width, height, srcStride, dst, dstStride)) return;
  // Both forms get the same argument list, so their signatures have to stay alike.
  onGpuOrCpu({src, dst}, orxGpuColorRGB888toYCrCbu8, orxColorRGB888toYCrCbu8V, src, width, height, srcStride, dst,
             dstStride);
}

void orxColorYCrCbH1V1toRGB888u8G(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  if (refusedByEntry(orxColorYCrCbH1V1toRGB888u8, src, width, height, dst)) return;
  // Beyond foreign buffers, the CPU also gets images with a side too large for cl_int.
  onGpuOrCpu({src, dst}, orxGpuColorYCrCbH1V1toRGB888u8, orxColorYCrCbH1V1toRGB888u8V, src, width, height, dst);
}

void orxColorYCrCbH1V2toRGB888u8G(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  if (refusedByEntry(orxColorYCrCbH1V2toRGB888u8, src, width, height, dst)) return;
  // A side below 8 pixels makes convertHalvedChroma refuse, which sends the image to the CPU.
  onGpuOrCpu({src, dst}, orxGpuColorYCrCbH1V2toRGB888u8, orxColorYCrCbH1V2toRGB888u8V, src, width, height, dst);
}

void orxColorYCrCbH2V1toRGB888u8G(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  if (refusedByEntry(orxColorYCrCbH2V1toRGB888u8, src, width, height, dst)) return;
  // The same minimum of 8 applies here, through the same helper.
  onGpuOrCpu({src, dst}, orxGpuColorYCrCbH2V1toRGB888u8, orxColorYCrCbH2V1toRGB888u8V, src, width, height, dst);
}

void orxColorYCrCbH2V2toRGB888u8G(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst) {
  if (refusedByEntry(orxColorYCrCbH2V2toRGB888u8, src, width, height, dst)) return;
  // The host function checks only that the engine is up, so the image size plays no part in the
  // choice.
  onGpuOrCpu({src, dst}, orxGpuColorYCrCbH2V2toRGB888u8, orxColorYCrCbH2V2toRGB888u8V, src, width, height, dst);
}

void orxColorYUV420toRGB565u8G(const uint8_t* src, uint32_t width, uint32_t height, uint16_t* dst) {
  if (refusedByEntry(orxColorYUV420toRGB565u8, src, width, height, dst)) return;
  // Small images go to the GPU as well, at the cost of the full fixed range.
  onGpuOrCpu({src, dst}, orxGpuColorYUV420toRGB565u8, orxColorYUV420toRGB565u8V, src, width, height, dst);
}

// The GPU form knows only packed frames, which a caller through the remote pointer need not give. No warning here.
void orxColorYCrCb420PseudoPlanarToRGB8888u8G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t lumaStride,
                                              uint32_t chromaStride, uint32_t* dst, uint32_t dstStride) {
  if (refusedByEntry(orxColorYCrCb420PseudoPlanarToRGB8888u8, src, width, height, lumaStride, chromaStride, dst,
                     dstStride))
    return;
  // The order matters: the strides are tested first because the GPU form is not given them, then
  // the buffers, and only then does the kernel run. Any status but a refusal ends the call, so a
  // conversion that failed on the GPU is not repeated.
  if (isPackedFrame(width, lumaStride, chromaStride, dstStride) && registered({src, dst}) &&
      orxGpuColorYUV420toRGB8888u8(src, width, height, dst) != kRefused) {
    return;
  }
  // Reached with the destination untouched by the GPU, and with all three strides passed on.
  orxColorYCrCb420PseudoPlanarToRGB8888u8V(src, width, height, lumaStride, chromaStride, dst, dstStride);
}

}  // namespace orx
