/*
 * Smooths and sharpens 8-bit images on the GPU with Gaussian, box, median and sharpening kernels.
 * The Gaussians share gaussian() and the boxes share box(); their public functions only choose the
 * program, tile size and reports, and bundle the image in an Images, which checks it and sets the
 * common arguments. The median and sharpening functions drive their HostCall themselves. The G
 * functions ask the entry's checks first and then offer the work to the host function, with a CPU
 * function taking the same arguments as the other path.
 */
#include "gpgpu/functions/smoothing.h"

#include "catalogue/smoothing.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/wrapper.h"
#include "support/arithmetic.h"

namespace orx {

using namespace gpu;

namespace {

// The two images of one call, both of the same size. It only refers to the pixels and owns
// nothing. setArguments() cuts sizes and strides to 16 bits, so fit16Bits() or accepted() has to
// pass first; otherwise a width of 65536 would arrive as 0.
struct Images {
  const uint8_t* src;
  uint32_t width;
  uint32_t height;
  uint32_t srcStride;
  uint8_t* dst;
  uint32_t dstStride;

  bool fit16Bits() const { return fit<cl_ushort>(width, height, srcStride, dstStride); }
  bool accepted(uint32_t leastSide) const {
    return engineUp() && fit16Bits() && width <= srcStride && width >= leastSide && height >= leastSide;
  }

  // Most kernels here begin with the same six arguments.
  template <class... Extra>
  void setArguments(HostCall& call, cl_kernel kernel, Report report, cl_mem in, cl_mem out, Extra... extra) const {
    // Extra arguments follow from the seventh on and keep the type they are passed with. OpenCL
    // checks an argument's size against the kernel's parameter, so callers must give them the
    // exact type.
    call.setArguments(kernel, report, in, out, cl_ushort(width), cl_ushort(height), cl_ushort(srcStride),
                      cl_ushort(dstStride), extra...);
  }
};

// A work-item covers tileWidth columns and two rows, so a 640 x 480 image with tiles of 4 runs 160
// x 240 work-items. The tile width belongs to the program and the two have to be changed together.
int32_t gaussian(Program program, uint32_t tileWidth, Report unmapReport, const Images& images, uint8_t blurBorder) {
  if (!images.accepted(8)) return kRefused;
  HostCall call("src/gpgpu/engine/tzxGpuGaussianFilter", StatusKind::kLateOne);
  const cl_kernel kernel = call.createKernel(program);
  const auto [in, out] = call.lookUp(images.src, images.dst);
  call.handOver({in, out}, unmapReport);
  images.setArguments(call, kernel, {}, in, out, blurBorder);
  call.enqueue(kernel, {.global = {images.width / tileWidth, images.height / 2}});
  return call.finish();
}

// A box kernel and its range: a work-item for each tile of two rows, over the image less `margin` columns and rows.
struct BoxKernel {
  Program program;
  uint32_t tileWidth;
  // The total taken off each side, not the amount per edge. A margin above 0 also adds one
  // work-item in each direction, and it raises the smallest side that box() accepts when it
  // exceeds 5.
  uint32_t margin;
  const char* argumentReport;
};

// The wide tile is used only when it divides the width: 700 columns make 50 tiles of 14, while 640
// make 320 tiles of 2. Neither choice has a margin.
BoxKernel box3x3(uint32_t width) {
  constexpr const char* kReport = "Failed to setup box 3x3 kernel argments %d.";
  return width % 14 == 0 ? BoxKernel{Program::Box3x3u8_128_14, 14, 0, kReport}
                         : BoxKernel{Program::Box3x3u8_32_2, 2, 0, kReport};
}
constexpr BoxKernel kBox5x5{Program::Box5x5u8_64_4, 4, 0, "Failed to setup box 5x5 kernel argments %d."};
constexpr BoxKernel kBox11x11{Program::Box11x11u8_128_6, 6, 10, "Failed to setup box 11x11 kernel argments %d."};

// What differs between the two families of box functions: the source name in reports, the status
// for a buffer that is not registered, and whether the buffers are looked up before the kernel is
// created.
struct BoxForm {
  const char* source;
  int32_t unregistered;
  bool looksUpFirst = false;
};

constexpr BoxForm kFirstForm{"src/gpgpu/engine/tzxGpuBoxFilter", kNotRegistered};
constexpr BoxForm kSecondForm{"src/gpgpu/engine/tzxGpuBoxFilterV2", kNoMemory};
// Takes the name and status from kSecondForm so that the two cannot drift apart, and differs from
// it only in the early look-up.
constexpr BoxForm kSecondForm3x3{kSecondForm.source, kSecondForm.unregistered, true};

int32_t box(const BoxForm& form, const BoxKernel& variant, const Images& images) {
  // The least side is at least the margin, which keeps the unsigned subtractions below from
  // wrapping. At the limit, a 10 x 10 image for 11x11 leaves 0 columns and 0 rows, and the range
  // is then 1 x 1.
  if (!images.src || !images.dst || !images.accepted(std::max(5u, variant.margin))) return kRefused;
  const uint32_t columns = images.width - variant.margin, rows = images.height - variant.margin;
  // Tiles are rounded up so that the last columns are covered even when the tile width does not
  // divide them. For 11x11 on 640 x 480 this gives 630 / 6 = 105 tiles, and the range becomes 106
  // x 236 with the margin's extra work-item each way.
  const uint32_t tiles = divideRoundingUp(columns, variant.tileWidth), marginTiles = variant.margin > 0;
  // How far the last tile reaches past the columns: 642 columns in tiles of 4 make 161 tiles,
  // which overhang by 2. It is always less than a tile, so 16 bits hold it.
  const auto edgeShift = cl_ushort(tiles * variant.tileWidth - columns);

  HostCall call(form.source, StatusKind::kLateRaw, form.unregistered);
  // The handles are dropped here and fetched again below. The call is made for its place in the
  // order, so that an unregistered buffer is met before any failure to create the kernel.
  if (form.looksUpFirst) call.lookUp(images.src, images.dst);
  const cl_kernel kernel = call.createKernel(variant.program, "Failed to create kernels .");
  const auto [in, out] = call.lookUp(images.src, images.dst);
  call.handOver({in, out}, "Failed to unmap filter Box mem obj.");
  images.setArguments(call, kernel, variant.argumentReport, in, out, edgeShift);
  call.enqueue(kernel, {.global = {tiles + marginTiles, rows / 2 + marginTiles}}, "Failed to run Box kernel!");
  return call.finish();
}

// The box functions take their last stride in 16 bits, so a longer one has to be refused for them.
template <GpuBoxFilter kFilter>
int32_t withWideStride(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                       uint32_t dstStride) {
  // Gives the box functions a 32-bit last parameter like that of their CPU counterparts. Without
  // the test a stride of 65792 would arrive as 256, and fit16Bits() could not notice, since it
  // sees the value only after the cut.
  return fit<uint16_t>(dstStride) ? kFilter(src, width, height, srcStride, dst, dstStride) : kRefused;
}

}  // namespace

// ---- Host functions ----

int32_t orxGpuFilterGaussian3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                  uint32_t dstStride, uint8_t blurBorder) {
  return gaussian(Program::Gaussian3x3u8, 2, "Failed to unmap filter Gaussian mem obj.",
                  {src, width, height, srcStride, dst, dstStride}, blurBorder);
}

int32_t orxGpuFilterGaussian5x5u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                  uint32_t dstStride, uint8_t blurBorder) {
  // The tile is 4 columns wide here against 2 for the 3x3 kernel, so the same image needs half as
  // many work-items.
  return gaussian(Program::Gaussian5x5u8, 4, "Failed to unmap Gaussian 5x5 mem obj.",
                  {src, width, height, srcStride, dst, dstStride}, blurBorder);
}

int32_t orxGpuBoxFilter3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                             uint16_t dstStride) {
  return box(kFirstForm, box3x3(width), {src, width, height, srcStride, dst, dstStride});
}

int32_t orxGpuBoxFilter5x5u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                             uint16_t dstStride) {
  return box(kFirstForm, kBox5x5, {src, width, height, srcStride, dst, dstStride});
}

int32_t orxGpuBoxFilter11x11u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                               uint16_t dstStride) {
  return box(kFirstForm, kBox11x11, {src, width, height, srcStride, dst, dstStride});
}

int32_t orxGpuBoxFilter3x3u8V2(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                               uint16_t dstStride) {
  return box(kSecondForm3x3, box3x3(width), {src, width, height, srcStride, dst, dstStride});
}

int32_t orxGpuBoxFilter5x5u8V2(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                               uint16_t dstStride) {
  return box(kSecondForm, kBox5x5, {src, width, height, srcStride, dst, dstStride});
}

int32_t orxGpuBoxFilter11x11u8V2(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                 uint16_t dstStride) {
  return box(kSecondForm, kBox11x11, {src, width, height, srcStride, dst, dstStride});
}

int32_t orxGpuFilterMedian3x3u8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                                uint32_t dstStride) {
  // Sizes and strides go to this kernel as 32-bit pairs, so there is no 16-bit test. The least
  // sides also differ from the other filters: 8 columns but only 5 rows.
  if (!engineUp() || width < 8 || height < 5) return kRefused;
  HostCall call("src/gpgpu/engine/tzxGpuMedian", StatusKind::kFirstError);
  const auto [in, out] = call.lookUp(src, dst);
  call.handOver({out, in});
  const cl_kernel kernel = call.createKernel(Program::Median3x3Filter);
  call.setArguments(kernel, "Failed to setup the Median3x3 kernel argments.", in, out, Uint2{width, height},
                    Uint2{srcStride, dstStride});
  // The height is rounded up so that an odd last row still gets a work-item, while the width is
  // rounded down: 9 x 5 runs 4 x 3.
  call.enqueue(kernel, {.global = {width / 2, divideRoundingUp(height, 2)}});
  return call.finish();
}

int32_t orxGpuSharpenFilterU8(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                              uint32_t dstStride) {
  const Images images{src, width, height, srcStride, dst, dstStride};
  // accepted() is not used, so there is no least side here; the 16-bit test remains because the
  // shared arguments are cut to that size.
  if (!engineUp() || !images.fit16Bits()) return kRefused;
  HostCall call("src/gpgpu/engine/tzxGpuSharpenFilter", StatusKind::kFirstError);
  // Up to and including 64 rows the small program runs, and from 65 the other. Both get the same
  // arguments and range, so they have to keep the same parameter list.
  const Program program = height <= 64 ? Program::tzxSharpenu8_small : Program::tzxSharpenu8;
  const cl_kernel kernel = call.createKernel(program, "Failed to create kernels .");
  const auto [in, out] = call.lookUp(src, dst);
  call.handOver({in, out});
  images.setArguments(call, kernel, "Failed to setup the kernel argments.", in, out);
  // The range follows the width alone: 100 columns give 50, rounded up to 64, by a fixed 32. The
  // height reaches the kernel only as an argument.
  call.enqueue(kernel, {.global = {roundUp(width / 2, 32), 32}}, "Failed to run kernels!");
  return call.finish();
}

// ---- Wrappers ----

// The Gaussians' flag is compared here, because cut to 8 bits a 257 would pass for a 1.
void orxFilterGaussian3x3u8G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                             uint32_t dstStride, int32_t borderFlag) {
  // The entry's checks get the flag as the caller gave it. Only afterwards is it reduced to 1 or
  // 0, so a 2 reaches the GPU and the CPU function alike as 0.
  if (refusedByEntry(orxFilterGaussian3x3u8_v2, src, width, height, srcStride, dst, dstStride, borderFlag)) return;
  onGpuOrCpu({src, dst}, orxGpuFilterGaussian3x3u8, orxFilterGaussian3x3u8V, src, width, height, srcStride, dst,
             dstStride, borderFlag == 1);
}

void orxFilterGaussian5x5u8G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                             uint32_t dstStride, int32_t borderFlag) {
  if (refusedByEntry(orxFilterGaussian5x5u8_v2, src, width, height, srcStride, dst, dstStride, borderFlag)) return;
  onGpuOrCpu({src, dst}, orxGpuFilterGaussian5x5u8, orxFilterGaussian5x5u8V, src, width, height, srcStride, dst,
             dstStride, borderFlag == 1);
}

void orxBoxFilter3x3u8G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                        uint32_t dstStride) {
  if (refusedByEntry(orxBoxFilter3x3u8, src, width, height, srcStride, dst, dstStride)) return;
  // The adapter stands in for the host function because the same argument list, with a 32-bit
  // dstStride, has to suit both paths. Passing the host function directly would cut the stride
  // without notice.
  onGpuOrCpu({src, dst}, withWideStride<orxGpuBoxFilter3x3u8>, orxBoxFilter3x3u8V, src, width, height, srcStride, dst,
             dstStride);
}

void orxBoxFilter5x5u8G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                        uint32_t dstStride) {
  if (refusedByEntry(orxBoxFilter5x5u8, src, width, height, srcStride, dst, dstStride)) return;
  onGpuOrCpu({src, dst}, withWideStride<orxGpuBoxFilter5x5u8>, orxBoxFilter5x5u8V, src, width, height, srcStride, dst,
             dstStride);
}

void orxBoxFilter11x11u8G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                          uint32_t dstStride) {
  if (refusedByEntry(orxBoxFilter11x11u8, src, width, height, srcStride, dst, dstStride)) return;
  onGpuOrCpu({src, dst}, withWideStride<orxGpuBoxFilter11x11u8>, orxBoxFilter11x11u8V, src, width, height, srcStride,
             dst, dstStride);
}

void orxFilterMedian3x3u8G(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, uint8_t* dst,
                           uint32_t dstStride) {
  if (refusedByEntry(orxFilterMedian3x3u8_v2, src, width, height, srcStride, dst, dstStride)) return;
  // No adapter is needed here, as the median's host function already takes its last stride in 32
  // bits.
  onGpuOrCpu({src, dst}, orxGpuFilterMedian3x3u8, orxFilterMedian3x3u8V, src, width, height, srcStride, dst, dstStride);
}

}  // namespace orx
