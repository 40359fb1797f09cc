// The circle detector on the GPU: a Canny edge map, Sobel gradients on the CPU, then packing, voting and the search
// for centres in GPU buffers of the cache, and the choice of radii on the CPU.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include "catalogue/hough.h"
#include "cpu/hough/circles.h"
#include "gpgpu/engine/caches.h"
#include "gpgpu/engine/host_call.h"
#include "gpgpu/engine/programs.h"
#include "gpgpu/engine/reports.h"
#include "gpgpu/engine/wrapper.h"
#include "gpgpu/functions/canny.h"
#include "gpgpu/functions/hough.h"
#include "gpu/program_index.h"
#include "support/arithmetic.h"

namespace orx {

using namespace gpu;
using hough::_houghSortDescent32s;

namespace {

constexpr const char* kSource = "src/gpgpu/engine/tzxGpuHoughCircle";

// Indexes houghCircleKernel as well as the tables of programs and of arguments, which must keep
// this order.
enum Kernel { kPack, kPackBottomLines, kAccumulate, kLocalMaxSearch, kKernelCount };
// Indexes houghCircleBuffer and the tables of sizes and names in GPUResourcesInit_HoughCircle; a
// new entry needs its place in both.
enum Buffer {
  kAccum,
  kEdges,
  kDx,
  kDy,
  kPackedCoords,
  kPackedSx,
  kPackedSy,
  kPackedCounter,
  kParams,
  kLocMaxCoords,
  kLocMaxCoordsAccum,
  kNumLocMaxCoords,
  kBufferCount
};

// Shared with the kernels.
struct HoughCircleParams {
  // Twelve 16-bit fields fill 24 bytes, so the threshold falls on a multiple of 4 and no padding
  // arises. The order and widths are a contract with the kernels.
  uint16_t rows, columns;
  uint16_t accRows, accColumns;
  uint16_t edgeRows, edgePitch;
  uint16_t gradRows, gradPitch;
  uint16_t groupSize;
  uint16_t minRadius, maxRadius;
  uint16_t units;
  uint32_t threshold;
};
static_assert(sizeof(HoughCircleParams) == 28);

// The state of the one call that may run.
GpuClBundle* ptrCL;
// A null entry means that nothing is held, which is what releaseResources goes by.
cl_kernel houghCircleKernel[kKernelCount];
GpuCachedBuffer houghCircleBuffer[kBufferCount];

cl_mem buffer(Buffer which) { return houghCircleBuffer[which].object; }

// The default argument is evaluated where the call stands, so the log names the caller's place and
// not this helper.
bool succeeded(cl_int error, const char* message, int32_t line = __builtin_LINE()) {
  if (error == CL_SUCCESS) return true;
  tzxGpuError(error, "GPU", message, kSource, line);
  return false;
}

// Every slot is emptied as it is released, so a second call finds nothing to give back. This lets
// both the start of a sequence and the end of a call use it.
void releaseResources() {
  for (cl_kernel& kernel : houghCircleKernel) {
    if (kernel) _gpuDestroyKernel(std::exchange(kernel, nullptr));
  }
  for (GpuCachedBuffer& taken : houghCircleBuffer) {
    if (taken.object) _gpuReleaseSingleBufferObjectFromCache(&taken);
    taken = {};
  }
}

// The map blocks, so the pointer can be written at once. The unmap is only enqueued here;
// GPUCopyDataKernelSet_HoughCircle waits for the queue after its last copy.
bool copyInto(Buffer which, const void* from, size_t bytes, const char* mapMessage, const char* unmapMessage,
              int32_t mapLine = __builtin_LINE()) {
  cl_int error = CL_SUCCESS;
  void* mapped =
      clEnqueueMapBuffer(queue(), buffer(which), CL_TRUE, CL_MAP_WRITE, 0, bytes, 0, nullptr, nullptr, &error);
  if (!succeeded(error, mapMessage, mapLine)) return false;
  std::memcpy(mapped, from, bytes);
  return succeeded(clEnqueueUnmapMemObject(queue(), buffer(which), mapped, 0, nullptr, nullptr), unmapMessage,
                   mapLine + 1);
}

bool workGroupLimit(Kernel kernel, size_t& limit, const char* message, int32_t line = __builtin_LINE()) {
  return succeeded(clGetKernelWorkGroupInfo(houghCircleKernel[kernel], ptrCL->device, CL_KERNEL_WORK_GROUP_SIZE,
                                            sizeof limit, &limit, nullptr),
                   message, line);
}

// The callers build each global size as a multiple of the local size, since OpenCL 1.x refuses
// uneven groups.
bool enqueue(Kernel kernel, std::array<size_t, 2> global, std::array<size_t, 2> local, const char* message,
             int32_t line = __builtin_LINE()) {
  return succeeded(clEnqueueNDRangeKernel(queue(), houghCircleKernel[kernel], 2, nullptr, global.data(), local.data(),
                                          0, nullptr, nullptr),
                   message, line);
}

// Work-groups of 16 x k items, or of all that the kernel allows when that is fewer than 16.
std::array<size_t, 2> groupOf(size_t limit) {
  // A limit of 256 gives 16 x 16, a limit of 100 gives 16 x 6, and a limit of 8 gives 8 x 1.
  return limit < 16 ? std::array<size_t, 2>{std::max<size_t>(limit, 1), 1} : std::array<size_t, 2>{16, limit / 16};
}

bool read(Buffer which, void* to, size_t bytes, const char* message, int32_t line = __builtin_LINE()) {
  // OpenCL reports a read of zero bytes as an error in its early versions, but an empty result is
  // no failure here.
  if (bytes == 0) return true;
  return succeeded(clEnqueueReadBuffer(queue(), buffer(which), CL_TRUE, 0, bytes, to, 0, nullptr, nullptr), message,
                   line) &&
         succeeded(clFinish(queue()), message, line);
}

bool readCount(Buffer which, uint32_t* to, const char* message, int32_t line = __builtin_LINE()) {
  return read(which, to, sizeof *to, message, line);
}

// ---- The layout of the caller's work buffer ----

struct Layout {
  // Members are initialised in the order of their declaration, and each pointer is computed from
  // the one before it, so the order of these two lines matters.
  uint32_t edgePitch, gradPitch, accColumns, maxRadius;
  uint8_t *base, *edges, *dx, *dy;

  // Pitches are in bytes. A width of 100 gives an edge pitch of 112, a gradient pitch of 208 and
  // 102 accumulator columns; a width of 101 gives 104 columns, as the count is kept even. A
  // largest radius of 0 stands for the longer side, and one not above the least becomes the least
  // plus 2: 20 and 10 give 22. Each gradient map gets twice the bytes its rows span, which leaves
  // room for the longer last row that is copied to the GPU.
  Layout(void* data, uint32_t width, uint32_t height, uint32_t minRadius, uint32_t maxRadiusAsked)
      : edgePitch(roundUp(width, 16)),
        gradPitch(roundUp(2 * width, 16)),
        accColumns(width + 2 + width % 2),
        maxRadius(maxRadiusAsked == 0          ? std::max(width, height)
                  : maxRadiusAsked > minRadius ? maxRadiusAsked
                                               : minRadius + 2),
        base(static_cast<uint8_t*>(data) + (-reinterpret_cast<uintptr_t>(data) % 16)),
        edges(base),
        dx(edges + size_t{edgePitch} * height),
        dy(dx + 2 * size_t{gradPitch} * height) {}

  // Whether the maps fit into the 16 bytes a pixel that the caller has lent.
  bool fits(const void* data, uint32_t width, uint32_t height) const {
    // At a width of 9 the pitches are 16 and 32, so a row needs 16 + 4 * 32 = 144 bytes, exactly
    // the 16 * 9 lent.
    return static_cast<size_t>(dy + 2 * size_t{gradPitch} * height - static_cast<const uint8_t*>(data)) <=
           16 * size_t{width} * height;
  }
};

// What the GPU's path takes: the buffers, sizes and radii that its 16-bit parameters hold, and the thresholds with
// which Canny runs at all.
bool accepted(uint32_t width, uint32_t height, uint32_t srcStride, uint32_t cannyThreshold, uint32_t minRadius,
              uint32_t maxRadius, void* data) {
  // The size limits come from the 16-bit parameters: a width of 32760 gives a gradient pitch of
  // 65520, while 32761 would give 65536, and a height of 65533 plus the two border rows is 65535.
  // They are tested before the layout is computed from them.
  if (!engineUp() || width < 8 || height < 8 || width > 32760 || height > 65533 || srcStride < width ||
      !fit<cl_ushort>(srcStride) || cannyThreshold > 255 || reinterpret_cast<uintptr_t>(data) % 16 != 0) {
    return false;
  }
  const Layout layout(data, width, height, minRadius, maxRadius);
  return fit<cl_ushort>(layout.maxRadius, minRadius) && layout.fits(data, width, height);
}

// Fills only the inner pixels, because the outermost ones lack neighbours; those keep the zeros
// the caller has put there. The pitch counts bytes, hence the cast after the row offset.
void sobel(const uint8_t* src, uint32_t width, uint32_t height, uint32_t srcStride, const Layout& layout) {
  const auto p = [&](uint32_t x, uint32_t y) { return int32_t{src[size_t{y} * srcStride + x]}; };
  for (uint32_t y = 1; y + 1 < height; ++y) {
    auto* dxRow = reinterpret_cast<int16_t*>(layout.dx + size_t{y} * layout.gradPitch);
    auto* dyRow = reinterpret_cast<int16_t*>(layout.dy + size_t{y} * layout.gradPitch);
    for (uint32_t x = 1; x + 1 < width; ++x) {
      // A step from 0 on the left to 255 on the right gives 255 + 510 + 255 = 1020, the largest
      // magnitude, so 16 bits suffice.
      dxRow[x] = int16_t((p(x + 1, y - 1) - p(x - 1, y - 1)) + 2 * (p(x + 1, y) - p(x - 1, y)) +
                         (p(x + 1, y + 1) - p(x - 1, y + 1)));
      dyRow[x] = int16_t((p(x - 1, y + 1) + 2 * p(x, y + 1) + p(x + 1, y + 1)) -
                         (p(x - 1, y - 1) + 2 * p(x, y - 1) + p(x + 1, y - 1)));
    }
  }
}

// maxRadius is the one the layout has settled on, not the caller's, which may be 0.
struct CircleSearch {
  uint32_t width, height, accColumns;
  int32_t minDist;
  uint32_t accThreshold, minRadius, maxRadius, maxCircle;
};

// Ranks the candidates by votes and gives each that is far enough from those before it the radius at which the
// edge pixels lie densest, relative to the radius. The arrays live in the work buffer, from `base` on.
void chooseRadii(const CircleSearch& search, const uint32_t* cells, const uint32_t* votes, uint32_t candidates,
                 const int16_t* points, uint32_t pointCount, void* data, uint8_t* base, orxCircle* circles,
                 uint32_t* numCircle) {
  // Three arrays of 4-byte entries follow each other: ranked cells, order, distances. The order
  // array is as long as the larger count because it first holds candidate indices and later serves
  // the ring search, which works on up to pointCount distances.
  const size_t longest = std::max(candidates, pointCount);
  const uint8_t* end = base + 4 * (size_t{candidates} + longest + pointCount);
  const size_t room = 16 * size_t{search.width} * search.height, used = end - static_cast<uint8_t*>(data);
  // The arrays overwrite the edge and gradient maps, which are in GPU buffers by now. With at most
  // a quarter of the pixels as candidates and half as points, they take at most 4 * (1/4 + 1/2 +
  // 1/2) = 5 bytes a pixel of the 16.
  if (used > room) {
    std::printf("please allocate larger buffer");
    std::printf("\nError: aborting function\n\nplease allocate larger buffer. Missing space: %zu Bytes\n\n",
                used - room);
    return;
  }
  auto* const ranked = reinterpret_cast<uint32_t*>(base);
  auto* const order = reinterpret_cast<int32_t*>(ranked + candidates);
  int32_t* const distances = order + longest;
  // Sorting indices instead of cells keeps each cell tied to its votes.
  std::iota(order, order + candidates, 0);
  _houghSortDescent32s(order, int32_t(candidates), reinterpret_cast<const int32_t*>(votes));
  // The cells are copied out in ranked order now, since the loop below hands the order array to
  // the ring search as working space.
  for (uint32_t k = 0; k < candidates; ++k) ranked[k] = cells[order[k]];

  // A distance of 1 or less, negative ones included, counts as 1. Squares are compared below,
  // which spares a root for each pair.
  const uint32_t gap = search.minDist > 1 ? uint32_t(search.minDist) : 1;
  const auto leastGap = static_cast<float>(gap * gap);
  const float least = float(search.minRadius) * float(search.minRadius);
  const float most = float(search.maxRadius) * float(search.maxRadius);
  uint32_t count = 0;
  for (uint32_t k = 0; k < candidates && count < search.maxCircle; ++k) {
    const uint32_t cell = ranked[k], row = cell / search.accColumns;
    // The accumulator has a border of one cell, which the subtractions of 1 remove, and the half
    // moves to the middle of the pixel. With 102 columns, cell 5130 is row 50, column 30, and
    // gives the centre (29.5, 49.5).
    const float cx = float((cell - 1) - row * search.accColumns) + 0.5f, cy = float(row - 1) + 0.5f;
    // Accepted centres are stored truncated, so the distance is not symmetric. With a gap of 1 and
    // a circle at (29, 49), the candidate (28.5, 49.5) has a squared distance of 0.5 and is
    // dropped, while (30.5, 49.5) has 2.5 and stays.
    const auto isClose = [&](const orxCircle& found) {
      const float gx = float(found.x) - cx, gy = float(found.y) - cy;
      return gx * gx + gy * gy < leastGap;
    };
    // Only circles already accepted block a candidate; one that failed the threshold does not.
    if (std::any_of(circles, circles + count, isClose)) continue;

    int32_t n = 0;
    for (uint32_t i = 0; i < pointCount; ++i) {
      const float ex = cx - float(points[2 * i]), ey = cy - float(points[2 * i + 1]);
      const float squared = ex * ex + ey * ey;
      // Both radius limits are inclusive. The bits of the float are kept in an integer: for
      // non-negative floats, integer order is the same as numeric order. At most pointCount
      // distances are stored, which is the room reserved.
      if (squared >= least && squared <= most) distances[n++] = std::bit_cast<int32_t>(std::sqrt(squared));
    }
    // The rings need no stop at the largest radius: no distance exceeds it, as the root of its square rounds to it.
    const hough::Ring ring = hough::densestRing({distances, size_t(n)}, order);
    // The ring must hold more points than the threshold: at 100 it takes 101. The centre is cut to
    // whole pixels, 29.5 to 29, and a radius of 12.5 becomes 12 but 13.5 becomes 14.
    if (ring.points > search.accThreshold) circles[count++] = {int32_t(cx), int32_t(cy), roundFloat(ring.radius)};
  }
  *numCircle = count;
}

// Host memory of the call, 256-byte aligned.
struct Scratch256 {
  // The allocation can fail and leave data null, so the owner has to test it before use.
  explicit Scratch256(size_t bytes) : data(Allocate(std::max<size_t>(bytes, 4), 256)) {}
  ~Scratch256() { FreeAlloc(&data); }
  Scratch256(const Scratch256&) = delete;
  Scratch256& operator=(const Scratch256&) = delete;

  template <class T>
  T* as() const {
    return static_cast<T*>(data);
  }

  void* data;
};

}  // namespace

// The C library's aligned allocation expects a size that is a multiple of the alignment, so 100
// bytes at 256 become 256.
void* Allocate(size_t size, size_t alignment) { return std::aligned_alloc(alignment, roundUp(size, alignment)); }

// Takes the address of the pointer so as to clear it; a repeated call then frees null, which does
// nothing.
void FreeAlloc(void** pointer) {
  if (!pointer) return;
  std::free(*pointer);
  *pointer = nullptr;
}

int32_t roundFloat(float x) { return static_cast<int32_t>(std::lrint(static_cast<double>(x))); }

int32_t GPUResourcesInit_HoughCircle(uint32_t width, uint32_t height, uint32_t accW, uint32_t edgeRows,
                                     uint32_t edgePitch, uint32_t gradRows) {
  // A caller of the steps may have left the objects of an earlier sequence.
  releaseResources();
  // Must be set before the sizes below, which depend on the number of compute units, and before
  // the later steps, which read the device from it.
  ptrCL = _gpuGetClBundle();
  constexpr struct {
    Program program;
    const char* message;
  } kKernels[kKernelCount] = {
      {Program::HoughCirclePack, "Failed creating kernel HoughCircle_Pack.\n"},
      {Program::HoughCirclePackBottomLines, "Failed creating kernel HoughCircle_Pack_BottomLines.\n"},
      {Program::HoughCircleAccumulate, "Failed creating kernel HoughCircle_Accumulate.\n"},
      {Program::HoughCircleLocalMaxSearch, "Failed creating kernel HoughCircle_LocalMaxSearch.\n"},
  };
  for (int k = 0; k < kKernelCount; ++k) {
    // Starts as a failure, so that a null kernel is logged even if the call leaves the code
    // untouched.
    cl_int error = CL_INVALID_VALUE;
    houghCircleKernel[k] = _gpuCreateKernel(static_cast<int32_t>(kKernels[k].program), &error);
    // The comma expression logs the failure and then yields 0. What was created so far stays in
    // the shared arrays for releaseResources.
    if (!houghCircleKernel[k]) return succeeded(error, kKernels[k].message), 0;
  }

  const size_t pixels = uint32_t(width * height);
  // In the order of Buffer. There is one accumulator of 4-byte cells per compute unit: 100 x 50
  // pixels on 8 units take 52 * 102 * 8 * 4 = 169728 bytes. Packed pixels are limited to half of
  // the pixels and centres to a quarter, the same bounds that GPUGetResults_HoughCircle checks
  // before it reads them.
  const size_t bytes[kBufferCount] = {
      size_t{height + 2} * accW * ptrCL->computeUnits * 4,
      size_t{edgeRows} * edgePitch,
      2 * size_t{edgePitch} * gradRows,
      2 * size_t{edgePitch} * gradRows,
      pixels / 2 * 4,
      pixels / 2 * 4,
      pixels / 2 * 4,
      4,
      sizeof(HoughCircleParams),
      pixels / 4 * 4,
      pixels / 4 * 4,
      4,
  };
  constexpr const char* kNames[kBufferCount] = {
      "ACCUM",
      "EDGES",
      "DX",
      "DY",
      "PACKED_COORDS",
      "PACKED_SX",
      "PACKED_SY",
      "PACKED_COUNTER",
      "PARAMS",
      "LOCMAX_COORDS",
      "LOCMAX_COORDS_ACCUM",
      "NUM_LOCMAX_COORDS",
  };
  for (int b = 0; b < kBufferCount; ++b) {
    // At least one byte is asked for, as tiny sizes make some entries 0.
    houghCircleBuffer[b] = _gpuGetBufferObjectFromCache(std::max<size_t>(bytes[b], 1));
    if (!houghCircleBuffer[b].object) {
      tzxGpuError(kFailure, "GPU", "Failed creating buffer CL_BUFFER_HOUGH_CIRCLE_%s.\n", kSource, __LINE__, kNames[b]);
      return 0;
    }
  }
  return 1;
}

// Needs the buffers and kernels of GPUResourcesInit_HoughCircle. The maps come in the order edges,
// horizontal gradient, vertical gradient.
int32_t GPUCopyDataKernelSet_HoughCircle(uint32_t, uint32_t, uint32_t edgeRows, uint32_t edgePitch, uint32_t gradRows,
                                         uint32_t gradPitch, void* const* maps) {
  // A row of the gradient buffers is 2 * edgePitch bytes, and the maps' rows are gradPitch bytes apart.
  const size_t gradBytes = gradRows ? size_t{gradPitch} * (gradRows - 1) + 2 * size_t{edgePitch} : 0;
  if (!copyInto(kEdges, maps[0], size_t{edgeRows} * edgePitch,
                "Failed mapping buffer CL_BUFFER_HOUGH_CIRCLE_EDGES into host memory.\n",
                "Failed un-mapping buffer CL_BUFFER_HOUGH_CIRCLE_EDGES.\n") ||
      !copyInto(kDx, maps[1], gradBytes, "Failed mapping buffer CL_BUFFER_HOUGH_CIRCLE_DX into host memory.\n",
                "Failed un-mapping buffer CL_BUFFER_HOUGH_CIRCLE_DX.\n") ||
      !copyInto(kDy, maps[2], gradBytes, "Failed mapping buffer CL_BUFFER_HOUGH_CIRCLE_DY into host memory.\n",
                "Failed un-mapping buffer CL_BUFFER_HOUGH_CIRCLE_DY.\n")) {
    return 0;
  }
  // The buffers come from a cache and may hold an earlier run's contents, so both counters are
  // cleared for every run.
  const cl_uint zero = 0;
  if (!succeeded(clEnqueueWriteBuffer(queue(), buffer(kPackedCounter), CL_TRUE, 0, 4, &zero, 0, nullptr, nullptr),
                 "Failed copying into buffer CL_BUFFER_HOUGH_CIRCLE_PACKED_COUNTER.\n") ||
      !succeeded(clEnqueueWriteBuffer(queue(), buffer(kNumLocMaxCoords), CL_TRUE, 0, 4, &zero, 0, nullptr, nullptr),
                 "Failed copying into buffer CL_BUFFER_HOUGH_CIRCLE_NUM_LOCMAX_COORDS.\n") ||
      !succeeded(clFinish(queue()), "Failed copying into buffer CL_BUFFER_HOUGH_CIRCLE_NUM_LOCMAX_COORDS.\n")) {
    return 0;
  }

  // The position in each list is the argument index of the kernel, so the lists may not be
  // reordered on their own.
  const struct {
    const char* message;
    std::initializer_list<Buffer> arguments;
  } kArguments[kKernelCount] = {
      {"Failed setting kernel KERNEL_HOUGH_CIRCLE_PACK argument %d.\n",
       {kEdges, kDx, kDy, kPackedCoords, kPackedSx, kPackedSy, kPackedCounter, kParams}},
      {"Failed setting kernel KERNEL_HOUGH_CIRCLE_PACK_BOTTOM_LINES argument %d.\n",
       {kEdges, kDx, kDy, kPackedCoords, kPackedSx, kPackedSy, kPackedCounter, kParams}},
      {"Failed setting kernel KERNEL_HOUGH_CIRCLE_ACCUM argument %d.\n",
       {kAccum, kPackedCoords, kPackedSx, kPackedSy, kPackedCounter, kParams}},
      {"Failed setting kernel KERNEL_HOUGH_CIRCLE_LOCAL_MAX_SEARCH argument %d.\n",
       {kAccum, kLocMaxCoords, kLocMaxCoordsAccum, kNumLocMaxCoords, kParams}},
  };
  for (int k = 0; k < kKernelCount; ++k) {
    cl_uint index = 0;
    for (const Buffer argument : kArguments[k].arguments) {
      const cl_mem object = buffer(argument);
      // Only the handle is bound here. The parameter block is filled later, by
      // GPUEnqueue_HoughCircle_PixPack, and needs no second binding.
      const cl_int error = clSetKernelArg(houghCircleKernel[k], index, sizeof object, &object);
      if (error != CL_SUCCESS) {
        tzxGpuError(error, "GPU", kArguments[k].message, kSource, __LINE__, int(index));
        return 0;
      }
      ++index;
    }
  }
  return 1;
}

// Packs the edge pixels in two parts: whole work-groups cover as many rows as they can, and a
// second kernel takes the rows left over. It also writes the parameters for all the kernels, so it
// has to come before the voting and the search.
int32_t GPUEnqueue_HoughCircle_PixPack(uint32_t width, uint32_t height, uint32_t accW, uint32_t edgeRows,
                                       uint32_t edgePitch, uint32_t gradRows, uint32_t gradPitch, uint32_t minRadius,
                                       uint32_t maxRadius, uint32_t accThreshold) {
  size_t limit = 0;
  if (!workGroupLimit(kPack, limit, "Failed calling clGetKernelWorkGroupInfo for kernel KERNEL_HOUGH_CIRCLE_PACK.\n")) {
    return 0;
  }
  // Rounded down to a multiple of 16 where possible: a limit of 250 gives 240.
  const size_t group = limit > 15 ? limit / 16 * 16 : limit;
  const HoughCircleParams params = {
      uint16_t(height),   uint16_t(width),     uint16_t(height + 2), uint16_t(accW),
      uint16_t(edgeRows), uint16_t(edgePitch), uint16_t(gradRows),   uint16_t(gradPitch),
      uint16_t(group),    uint16_t(minRadius), uint16_t(maxRadius),  uint16_t(ptrCL->computeUnits),
      accThreshold,
  };
  if (!succeeded(
          clEnqueueWriteBuffer(queue(), buffer(kParams), CL_TRUE, 0, sizeof params, &params, 0, nullptr, nullptr),
          "Failed copying into buffer CL_BUFFER_HOUGH_CIRCLE_PARAMS.\n")) {
    return 0;
  }
  // The group is 16 wide and at most 10 high, or a single row when fewer than 16 items are
  // allowed.
  std::array<size_t, 2> local = group > 15 ? std::array<size_t, 2>{16, std::min<size_t>(group, 160) / 16}
                                           : std::array<size_t, 2>{std::max<size_t>(group, 1), 1};
  // Without this, an image of 8 rows and a group height of 10 would give zero rows to the first
  // kernel.
  local[1] = std::min<size_t>(local[1], height);
  // With 53 rows and a group height of 10, the first kernel takes 50 and the second the last 3.
  // With single-row groups nothing is ever left over.
  const size_t rows = height / local[1] * local[1];
  if (!enqueue(kPack, {local[0], rows}, local, "Failed enqueueing kernel KERNEL_HOUGH_CIRCLE_PACK.\n")) return 0;
  if (rows == height) return 1;
  const size_t remaining = height - rows;
  // One group spans all the remaining rows, and there is one for every 128 bytes of edge pitch or
  // part of them: a pitch of 112 gives one, 640 gives five.
  return enqueue(kPackBottomLines, {16 * divideRoundingUp<size_t>(edgePitch, 128), remaining}, {16, remaining},
                 "Failed enqueueing kernel KERNEL_HOUGH_CIRCLE_PACK_BOTTOM_LINES.\n");
}

int32_t GPUEnqueue_HoughCircle_Accum() {
  size_t limit = 0;
  if (!workGroupLimit(kAccumulate, limit,
                      "Failed calling clGetKernelWorkGroupInfo for kernel KERNEL_HOUGH_CIRCLE_ACCUM.\n")) {
    return 0;
  }
  const std::array<size_t, 2> local = groupOf(limit);
  // The second dimension holds one group per compute unit, matching the number of accumulators
  // allocated.
  return enqueue(kAccumulate, {local[0], local[1] * ptrCL->computeUnits}, local,
                 "Failed enqueueing kernel KERNEL_HOUGH_CIRCLE_ACCUM.\n");
}

int32_t GPUEnqueue_HoughCircle_LocalMaxSearch(uint32_t width) {
  size_t limit = 0;
  if (!workGroupLimit(kLocalMaxSearch, limit,
                      "Failed calling clGetKernelWorkGroupInfo for kernel KERNEL_HOUGH_CIRCLE_LOCAL_MAX_SEARCH.\n")) {
    return 0;
  }
  const std::array<size_t, 2> local = groupOf(limit);
  // Each group accounts for 32 * local[1] columns. With a group height of 16, a width of 100 needs
  // one group across and a width of 1000 needs two.
  const auto columns = static_cast<size_t>(std::ceil(float(width) / float(32 * local[1])));
  return enqueue(kLocalMaxSearch, {local[0] * columns, local[1] * ptrCL->computeUnits}, local,
                 "Failed enqueueing kernel KERNEL_HOUGH_CIRCLE_LOCAL_MAX_SEARCH.\n");
}

// Modes 5 and 7 read the count first, check it against the capacity and only then read that many
// entries, so the host blocks, sized to the same limits, are not overrun.
int32_t GPUGetResults_HoughCircle(uint32_t mode, const HoughCircleTargets* targets, uint32_t, uint32_t width,
                                  uint32_t height, uint32_t accW) {
  if (mode != 5 && mode != 6 && mode != 7) return succeeded(clFinish(queue()), "Failed waiting for the queue.\n");
  if (!targets) {
    std::printf("NULL-Pointer target buffers in function GPUGetResults_HoughCircle");
    return 0;
  }
  const uint32_t pixels = width * height;
  if (mode == 6) {
    return read(kAccum, targets->first, size_t{height + 2} * accW * ptrCL->computeUnits * 4,
                "Failed copying GPU buffer CL_BUFFER_HOUGH_CIRCLE_ACCUM to CPU.\n");
  }
  if (mode == 5) {
    auto* count = static_cast<uint32_t*>(targets->second);
    if (!readCount(kPackedCounter, count,
                   "Failed copying GPU buffer CL_BUFFER_HOUGH_CIRCLE_PACKED_COUNTER to CPU.\n")) {
      return 0;
    }
    // The count comes from the GPU and sets the length of the next read, so it must not exceed the
    // entries allocated.
    if (*count > pixels / 2) {
      std::printf(
          "Number of packed coordinates retuened when reading buffer CL_BUFFER_HOUGH_CIRCLE_PACKED_COUNTER was too "
          "high (=%d). Aborting.\n",
          int(*count));
      return 0;
    }
    return read(kPackedCoords, targets->first, size_t{*count} * 4,
                "Failed copying GPU buffer CL_BUFFER_HOUGH_CIRCLE_PACKED_COORDS to CPU.\n");
  }
  auto* count = static_cast<uint32_t*>(targets->third);
  if (!readCount(kNumLocMaxCoords, count,
                 "Failed copying GPU buffer CL_BUFFER_HOUGH_CIRCLE_NUM_LOCMAX_COORDS to CPU.\n")) {
    return 0;
  }
  if (*count > pixels / 4) {
    std::printf("Error: Returned value for CL_BUFFER_HOUGH_CIRCLE_NUM_LOCMAX_COORDS is illegal (=%d).\n", int(*count));
    return 0;
  }
  // Both arrays are read with the same count, as entry i of one belongs to entry i of the other.
  return read(kLocMaxCoords, targets->first, size_t{*count} * 4,
              "Failed copying GPU buffer CL_BUFFER_HOUGH_CIRCLE_LOCMAX_COORDS to CPU.\n") &&
         read(kLocMaxCoordsAccum, targets->second, size_t{*count} * 4,
              "Failed copying GPU buffer CL_BUFFER_HOUGH_CIRCLE_LOCMAX_COORDS_ACCUM to CPU.\n");
}

void orxGpuHoughCircleu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                         orxCircle* circles, uint32_t* numCircle, uint32_t maxCircle, int32_t minDist,
                         uint32_t cannyThreshold, uint32_t accThreshold, uint32_t minRadius, uint32_t maxRadius,
                         void* data) {
  // Cleared before any test, so each return below leaves a count of 0 until chooseRadii stores its
  // result.
  if (numCircle) *numCircle = 0;
  if (!numCircle || !circles || !src ||
      !accepted(srcWidth, srcHeight, srcStride, cannyThreshold, minRadius, maxRadius, data)) {
    return;
  }
  const uint32_t width = srcWidth, height = srcHeight, pixels = width * height;
  const Layout layout(data, width, height, minRadius, maxRadius);
  // Clears both gradient maps in one go, 2 * gradPitch bytes a row each, because the Sobel step
  // leaves the outermost pixels unwritten.
  std::memset(layout.dx, 0, 4 * size_t{layout.gradPitch} * height);

  // The sizes repeat the limits of the GPU buffers: a quarter of the pixels for centres and their
  // votes, half for packed points, 4 bytes an entry.
  const Scratch256 cells(pixels / 4 * 4), votes(pixels / 4 * 4), candidateCount(4), points(pixels / 2 * 4),
      pointCount(4);
  for (const Scratch256* block : {&cells, &votes, &candidateCount, &points, &pointCount}) {
    if (!block->data) return;
  }
  // Declared before the resources are taken, so that a partly failed initialisation is cleaned up
  // as well.
  struct Release {
    ~Release() { releaseResources(); }
  } release;
  if (!GPUResourcesInit_HoughCircle(width, height, layout.accColumns, height, layout.edgePitch, height)) return;
  // The lower threshold is half the upper one but at least 1: 100 gives 50, and both 0 and 1 give
  // 1.
  if (orxGpuFilterCanny3x3u8V2(src, width, height, srcStride, layout.edges, layout.edgePitch,
                               int32_t(std::max(cannyThreshold / 2, 1u)), int32_t(cannyThreshold)) != kSuccess) {
    return;
  }
  sobel(src, width, height, srcStride, layout);

  void* const maps[] = {layout.edges, layout.dx, layout.dy};
  const HoughCircleTargets packed = {points.data, pointCount.data, nullptr};
  const HoughCircleTargets centres = {cells.data, votes.data, candidateCount.data};
  // The operands run from left to right and stop at the first failure. Each step uses what the one
  // before left in the shared buffers, and an image without edge pixels or without centres ends
  // here with no circles.
  if (!GPUCopyDataKernelSet_HoughCircle(0, 0, height, layout.edgePitch, height, layout.gradPitch, maps) ||
      !GPUEnqueue_HoughCircle_PixPack(width, height, layout.accColumns, height, layout.edgePitch, height,
                                      layout.gradPitch, minRadius, layout.maxRadius, accThreshold) ||
      !GPUEnqueue_HoughCircle_Accum() || !GPUGetResults_HoughCircle(5, &packed, 0, width, height, layout.accColumns) ||
      *pointCount.as<uint32_t>() == 0 || !GPUEnqueue_HoughCircle_LocalMaxSearch(width) ||
      !GPUGetResults_HoughCircle(7, &centres, 0, width, height, layout.accColumns) ||
      *candidateCount.as<uint32_t>() == 0) {
    return;
  }
  const CircleSearch search = {width,        height,    layout.accColumns, minDist,
                               accThreshold, minRadius, layout.maxRadius,  maxCircle};
  chooseRadii(search, cells.as<uint32_t>(), votes.as<uint32_t>(), *candidateCount.as<uint32_t>(), points.as<int16_t>(),
              *pointCount.as<uint32_t>(), data, layout.base, circles, numCircle);
}

void orxHoughCircleu8G(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride,
                       orxCircle* circles, uint32_t* numCircle, uint32_t maxCircle, int32_t minDist,
                       uint32_t cannyThreshold, uint32_t accThreshold, uint32_t minRadius, uint32_t maxRadius,
                       void* data) {
  if (refusedByEntry(orxHoughCircleu8, src, srcWidth, srcHeight, srcStride, circles, numCircle, maxCircle, minDist,
                     cannyThreshold, accThreshold, minRadius, maxRadius, data))
    return;
  // Canny writes its edges into the work buffer, which must therefore be a GPU buffer too.
  const auto host = [&] {
    // Tested here as well because the detector returns nothing, so a refusal could not be told
    // from a run that found no circle.
    if (!accepted(srcWidth, srcHeight, srcStride, cannyThreshold, minRadius, maxRadius, data)) return kRefused;
    orxGpuHoughCircleu8(src, srcWidth, srcHeight, srcStride, circles, numCircle, maxCircle, minDist, cannyThreshold,
                        accThreshold, minRadius, maxRadius, data);
    return kSuccess;
  };
  // When the GPU does not take the call, the CPU runs it with the same arguments, work buffer
  // included.
  if (!tryGpu({src, data}, host)) {
    orxHoughCircleu8C(src, srcWidth, srcHeight, srcStride, circles, numCircle, maxCircle, minDist, cannyThreshold,
                      accThreshold, minRadius, maxRadius, data);
  }
}

}  // namespace orx
