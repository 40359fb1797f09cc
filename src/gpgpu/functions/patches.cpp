/*
 * Cuts 8-bit patches out of images on the GPU, either through an affine map in 16.16 or float, or
 * as turned copies of fixed-size regions. The affine host functions test the four patch corners
 * first and answer 1 before any GPU work; sizes and strides that the kernel cannot take are
 * refused next. The work then runs through one HostCall, from buffer look-up and hand-over to
 * arguments and enqueueing, and finish() gives the status. The G functions put the entry's checks
 * in front and turn to a V function when tryGpu gives no status.
 */
#include "gpgpu/functions/patches.h"

#include <array>
#include <limits>

#include "catalogue/layout.h"
#include "catalogue/warping.h"
#include "cpu/layout/rotated_patch.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/reports.h"
#include "gpgpu/engine/wrapper.h"

namespace orx {

using namespace gpu;

namespace {

using Float2 = std::array<cl_float, 2>;

// The last pixel's index in 16.16: a side of 8 gives 7 * 65536 = 458752. The arithmetic is modulo
// 2^32, so a side of 0 wraps to 4294901760 and excludes almost nothing.
constexpr uint32_t insideLimit(uint32_t size) { return (size << 16) - 65536; }

// The rule of the exported test, on the true value of a coordinate: one that wraps in 32 bits is outside, and so is
// one that the kernel could not shift down to a pixel.
bool coordinateInside(int64_t value, uint32_t size) {
  // The last comparison matters for sides above 32768, where the limit itself passes 2^31 - 1. The
  // 64-bit value also keeps the comparison with the unsigned limit free of sign trouble.
  return value >= 0 && value <= insideLimit(size) && value <= std::numeric_limits<int32_t>::max();
}

}  // namespace

int32_t ORVIXTRNS_check_insideFx(const int32_t* point, uint16_t width, uint16_t height) {
  // Negatives must go before the casts below. At width 40000 the limit is 2621374464, and
  // -2000000000 cast to unsigned is 2294967296, which would pass.
  if (point[0] < 0 || point[1] < 0) return 0;
  return static_cast<uint32_t>(point[0]) <= insideLimit(width) &&
         static_cast<uint32_t>(point[1]) <= insideLimit(height);
}

int32_t ORVIXTRNS_TRANSFORMAFFINE_PATCH_CHECK_INSIDE(const float* point, uint32_t width, uint32_t height) {
  // Both ends are inclusive, so a point at exactly `width`, one past the last pixel index, still
  // counts as inside. A NaN coordinate fails its comparison and gives 0.
  return point[0] >= 0 && point[1] >= 0 && point[0] <= static_cast<float>(width) &&
         point[1] <= static_cast<float>(height);
}

int32_t orxGpuTransformAffine8x8u8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                   const int32_t* nPos, const int32_t* nAffine, uint8_t* patch, uint32_t patchStride) {
  constexpr const char* kSource = "src/gpgpu/engine/orxGpuTransformAffine";
  // Row `axis` of the 2x2 map applied to (u, v), added to the position. The 64-bit u and v make
  // the whole sum 64-bit, so a coordinate beyond 32 bits is seen as such and not wrapped back into
  // the image.
  const auto corner = [&](int axis, int64_t u, int64_t v) {
    return nPos[axis] + u * nAffine[2 * axis] + v * nAffine[2 * axis + 1];
  };
  bool inside = true;
  std::array<int32_t, 8> corners{};  // As 32-bit values, for the report.
  for (int i = 0; i < 4; ++i) {
    // Bit 0 of i picks u and bit 1 picks v, giving the order of the report. Offsets -4 to 3 span
    // eight samples; with the identity map and x = 10 * 65536 they reach from pixel 6 to pixel 13.
    // The map is affine, so four corners inside the rectangle mean that the samples between them
    // are inside too.
    const int u = i % 2 ? 3 : -4, v = i / 2 ? 3 : -4;
    const int64_t x = corner(0, u, v), y = corner(1, u, v);
    inside = inside && coordinateInside(x, srcWidth) && coordinateInside(y, srcHeight);
    corners[2 * i] = static_cast<int32_t>(x), corners[2 * i + 1] = static_cast<int32_t>(y);
  }
  // This comes before the engine and size checks, so a corner outside gives 1 even with the engine
  // down. The loop above runs to its end because the report prints all four corners.
  if (!inside) {
    ORX_GPU_MESSAGE(kSource, "pos x=%d,y=%d   posR x=%d,y=%d   posT x=%d,y=%d   posRT x=%d,y=%d\n", corners[0],
                    corners[1], corners[2], corners[3], corners[4], corners[5], corners[6], corners[7]);
    ORX_GPU_MESSAGE(kSource, "dirR %d,%d, dirT %d,%d\n", nAffine[0], nAffine[2], nAffine[1], nAffine[3]);
    ORX_GPU_MESSAGE(kSource, "width %d, height %d\n", insideLimit(srcWidth), insideLimit(srcHeight));
    return 1;
  }
  if (patchStride < 8 || srcWidth > srcStride || !fit<cl_ushort>(patchStride, srcStride) || srcHeight < 8 ||
      srcWidth < 8 || !engineUp()) {
    return kRefused;
  }
  // The directions are the columns of the row-major map: the step for one u and the step for one
  // v. The origin is the corner u = v = -4, whose narrowing to 32 bits lost nothing, since
  // coordinateInside() has passed it.
  const Int2 dirR{nAffine[0], nAffine[2]}, dirT{nAffine[1], nAffine[3]}, origin{corners[0], corners[1]};
  HostCall call(kSource, StatusKind::kFirstError);
  const cl_kernel kernel = call.createKernel(Program::TransformAffine8x8);
  // The handles come back in the order of the arguments, so the names on the left have to follow
  // it. The kernel still takes `in` first.
  const auto [out, in] = call.lookUp(patch, src);
  call.handOver({in, out}, "failed to unmap buffer");
  call.setArguments(kernel, {}, in, out, dirR, dirT, origin, cl_ushort(patchStride), cl_ushort(srcStride));
  call.enqueue(kernel, {.global = {8, 8}});
  return call.finish();
}

int32_t orxGpuTransformAffineu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                const float* position, const float* affine, uint8_t* patch, int32_t patchWidth,
                                int32_t patchHeight, uint32_t patchStride) {
  constexpr const char* kSource = "src/gpgpu/engine/orxGpuTransformAffinePatch";
  const float hw = static_cast<float>(patchWidth) * 0.5f, hh = static_cast<float>(patchHeight) * 0.5f;
  // For an 8 x 8 patch this is the corner u = v = -4, and the others reach 3. It is written out
  // apart from at(), whose additions may round differently, and the same value is both tested
  // below and passed to the kernel.
  const Float2 origin{position[0] - (hw * affine[0] + hh * affine[1]), position[1] - (hw * affine[2] + hh * affine[3])};
  const auto at = [&](float u, float v) {
    return Float2{position[0] + u * affine[0] + v * affine[1], position[1] + u * affine[2] + v * affine[3]};
  };
  for (const Float2& corner : {origin, at(hw - 1, -hh), at(-hw, hh - 1), at(hw - 1, hh - 1)}) {
    if (!ORVIXTRNS_TRANSFORMAFFINE_PATCH_CHECK_INSIDE(corner.data(), srcWidth, srcHeight)) {
      ORX_GPU_ERROR(kSource, 1, "out of image ");
      return 1;
    }
  }
  // The range is the patch, and the kernel clamps to the source, so neither may be empty.
  if (srcStride < srcWidth || !engineUp() || patchWidth < 1 || patchHeight < 1 || srcWidth < 1 || srcHeight < 1 ||
      !fit<cl_ushort>(srcStride, patchStride, srcHeight)) {
    // srcWidth needs no 16-bit check of its own, being at most srcStride, which has one. The casts
    // in the arguments below therefore lose nothing.
    return kRefused;
  }
  HostCall call(kSource, StatusKind::kFirstError);
  const cl_kernel kernel = call.createKernel(Program::TransformAffineu8, "Failed to create kernels .");
  const auto [out, in] = call.lookUp(patch, src);
  call.handOver({in, out}, "failed to unmap buffer");
  call.setArguments(kernel, "Failed to setup transform affine   kernel argments 8.", in, out,
                    Float2{affine[0], affine[2]}, Float2{affine[1], affine[3]}, origin, cl_ushort(patchStride),
                    cl_ushort(srcStride), cl_ushort(srcWidth), cl_ushort(srcHeight));
  call.enqueue(kernel, {.global = {size_t(patchWidth), size_t(patchHeight)}},
               "Failed to run transform affine   kernel!");
  return call.finish("Failed to run transform affine   kernel!", "Failed to map dst obj to mem");
}

int32_t tzxGpuCopyRotated17x17(const uint8_t* src, uint8_t* dst, const uint32_t* orientations, int32_t num) {
  if (num < 1 || !engineUp()) return kRefused;
  HostCall call("src/gpgpu/engine/tzxGpuCopyRotated", StatusKind::kFirstError);
  const auto [in, out] = call.lookUp(src, dst);
  call.handOver({in, out});
  const cl_kernel kernel = call.createKernel(Program::CopyRotated);
  const cl_mem axes = call.createBuffer(CL_MEM_READ_WRITE, size_t(num) * sizeof(Int2), "Failed to create mem buff.");
  // The kernel reads one (cosine, sine) pair per patch, so the table has to be filled and unmapped
  // before the run is enqueued. Each of the `num` entries is written, which is why write access is
  // enough.
  call.withMapped<Int2>(
      axes, size_t(num), CL_MAP_WRITE,
      [&](Int2* entries) {
        for (int32_t i = 0; i < num; ++i) {
          const layout::Phasor axis = phasorLUT[layout::phasorStep(static_cast<int32_t>(orientations[i]))];
          entries[i] = {axis.cosine, axis.sine};
        }
      },
      "Failed to map rxy buf buff.", "Failed to unmap rxy buf buff.");
  call.setArguments(kernel, {}, in, out, axes, cl_int(num));
  // The range grows by 73 work-items a patch, so 3 patches take 219. The product is made in
  // size_t, where a large `num` does not overflow 32 bits.
  call.enqueue(kernel, {.global = {73 * size_t(num)}});
  return call.finish();
}

// ---- Wrappers ----

int32_t orxTransformAffine8x8u8G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 const int32_t* position, const int32_t* affine, uint8_t* patch, uint32_t patchStride) {
  if (const auto answer = refusedByEntry(orxTransformAffine8x8u8_v2, src, srcWidth, srcHeight, srcStride, position,
                                         affine, patch, patchStride))
    return *answer;
  const auto status = tryGpu({src, patch}, [&] {
    return orxGpuTransformAffine8x8u8(src, srcWidth, srcHeight, srcStride, position, affine, patch, patchStride);
  });
  // What counts is whether there is a status, not its value: one that is present is returned as it
  // stands, and an empty one sends the same arguments to the CPU.
  return status ? *status
                : orxTransformAffine8x8u8V(src, srcWidth, srcHeight, srcStride, position, affine, patch, patchStride);
}

int32_t orxTransformAffineu8_v2G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                                 const float* position, const float* affine, uint8_t* patch, int32_t patchWidth,
                                 int32_t patchHeight, uint32_t patchStride) {
  if (const auto answer = refusedByEntry(orxTransformAffineu8_v2, src, srcWidth, srcHeight, srcStride, position, affine,
                                         patch, patchWidth, patchHeight, patchStride))
    return *answer;
  const auto status = tryGpu({src, patch}, [&] {
    return orxGpuTransformAffineu8(src, srcWidth, srcHeight, srcStride, position, affine, patch, patchWidth,
                                   patchHeight, patchStride);
  });
  return status ? *status
                : orxTransformAffineu8V(src, srcWidth, srcHeight, srcStride, position, affine, patch, patchWidth,
                                        patchHeight, patchStride);
}

void orxCopyRotated17x17u8G(const uint8_t* region, uint8_t* patch, int32_t orientation) {
  if (refusedByEntry(orxCopyRotated17x17u8, region, patch, orientation)) return;
  // The host function takes an array, so the single orientation becomes one of length 1. A
  // negative value survives: -256 becomes 4294967040 here and is cast back to -256 before the
  // table look-up.
  const uint32_t orientations[] = {static_cast<uint32_t>(orientation)};
  if (!tryGpu({region, patch}, [&] { return tzxGpuCopyRotated17x17(region, patch, orientations, 1); })) {
    orxCopyRotated17x17u8V(region, patch, orientation);
  }
}

}  // namespace orx
