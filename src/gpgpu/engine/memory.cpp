/*
 * Allocates ION memory, lays an OpenCL buffer or image over it and maps that for the CPU, so that
 * both processors work on the same bytes. A NewEntry carries an allocation through its steps
 * (memory, object, mapping, registry), and its destructor undoes the finished ones if a later one
 * fails. Freeing starts from the registry, unmaps, drains the queue and releases the object before
 * the memory under it. Buffers that outlived the engine skip the queue. The cache functions let
 * HostCall clean before kernels and invalidate after them.
 */
#include "gpgpu/engine/memory.h"

#include <algorithm>
#include <utility>

#include "gpgpu/engine/engine.h"
#include "gpgpu/engine/registry.h"
#include "gpgpu/engine/reports.h"
#include "support/arithmetic.h"

namespace orx {

using namespace gpu;

namespace {

constexpr char kSource[] = "src/gpgpu/engine/gpuIonMem";

// The driver's host-pointer extension: with these flags, the host pointer of a new object describes ION memory.
constexpr cl_bitfield kOverIon = CL_MEM_USE_HOST_PTR | 1 << 29;
// The driver reads this structure through the host pointer argument, so the order and sizes of the
// fields must stay as they are.
struct IonHostPointer {
  uint32_t allocationType = 0x40a8;
  uint32_t cachePolicy = 0x40a4;
  int32_t descriptor = 0;
  uint32_t padding = 0;
  void* address = nullptr;
};

constexpr cl_bitfield kReadWrite = CL_MAP_READ | CL_MAP_WRITE;

// The object goes before the memory it lies on. Parts that are still null are skipped, so a
// half-made or empty entry is fine here.
void release(GpuBufferEntry& entry) {
  if (entry.object) clReleaseMemObject(entry.object);
  mem_free_ion(&entry.ion);
}

void unmapAndRelease(GpuBufferEntry& entry) {
  if (entry.host) {
    clEnqueueUnmapMemObject(queue(), entry.object, entry.host, 0, nullptr, nullptr);
    // Unmapping is only enqueued. Without this wait the object and its memory could go while the
    // command is outstanding.
    clFinish(queue());
  }
  release(entry);
}

// A registry entry in the making. Whatever it has got so far is undone unless it is published.
class NewEntry : public GpuBufferEntry {
 public:
  NewEntry() = default;
  NewEntry(const NewEntry&) = delete;
  NewEntry& operator=(const NewEntry&) = delete;
  // This is what lets the allocators return early at any step without cleaning up by hand.
  ~NewEntry() {
    if (!published_) unmapAndRelease(*this);
  }

  bool allocate(uint64_t bytes) {
    // The padding goes into the ION length but not into `size`, which the caller sets.
    ion.length = bytes + bundle().externalMemoryPadding;
    mem_alloc_ion(&ion, bundle().pageSize);
    // Must be filled before the object is created, since its address is what OpenCL gets as the
    // host pointer.
    described = {.descriptor = ion.descriptor, .address = ion.address};
    return ion.address != nullptr;
  }

  bool pageAligned() const { return reinterpret_cast<uintptr_t>(ion.address) % kIonPageSize == 0; }

  cl_int createBuffer() {
    cl_int error = CL_SUCCESS;
    // `size` must be set before this. A failed creation leaves `object` null, so release() has
    // only the memory to free.
    object = clCreateBuffer(context(), kOverIon, size, &described, &error);
    return error;
  }

  cl_int mapBuffer() {
    cl_int error = CL_SUCCESS;
    host = clEnqueueMapBuffer(queue(), object, CL_TRUE, kReadWrite, 0, size, 0, nullptr, nullptr, &error);
    // A failed mapping gives a null `host`, and nothing is unmapped later. If only clFinish fails,
    // `host` is set and the destructor does unmap it.
    return error != CL_SUCCESS ? error : clFinish(queue());
  }

  void* publish() {
    // If the registry refuses the entry, for instance because it is full, `published_` stays false
    // and the destructor undoes everything.
    published_ = _gpuAddPtrlist(host, object, size, &ion) == kSuccess;
    return published_ ? host : nullptr;
  }

  IonHostPointer described;

 private:
  bool published_ = false;
};

// 0 for an unknown order.
uint32_t channelCount(cl_uint order) {
  // The 0 makes the pixel size 0, which is how imageBytes refuses the format.
  switch (order) {
    case CL_R:
    case CL_A:
    case CL_INTENSITY:
    case CL_LUMINANCE:
    case CL_Rx: return 1;
    case CL_RG:
    case CL_RA:
    case CL_RGx: return 2;
    case CL_RGB:
    case CL_RGBx: return 3;
    case CL_RGBA:
    case CL_BGRA:
    case CL_ARGB: return 4;
    default: return 0;
  }
}

// A packed type counts in full for each channel, which errs on the large side.
uint32_t channelBytes(cl_uint type) {
  // The default covers the 8-bit types as well as types that are not listed.
  switch (type) {
    case CL_SNORM_INT16:
    case CL_UNORM_INT16:
    case CL_UNORM_SHORT_565:
    case CL_UNORM_SHORT_555:
    case CL_SIGNED_INT16:
    case CL_UNSIGNED_INT16:
    case CL_HALF_FLOAT: return 2;
    case CL_UNORM_INT_101010:
    case CL_SIGNED_INT32:
    case CL_UNSIGNED_INT32:
    case CL_FLOAT: return 4;
    default: return 1;
  }
}

// 0 for an image that cannot be had. A pitch that is too small is left for the driver to refuse.
uint64_t imageBytes(int32_t width, int32_t height, int32_t depth, int32_t rowPitch, int32_t slicePitch,
                    const cl_image_format& format) {
  // CL_RGBA with CL_UNORM_INT8 gives 4 * 1 = 4 bytes. CL_RGB with CL_UNORM_SHORT_565 gives 3 * 2 =
  // 6, although a pixel takes 2.
  const uint32_t pixel = channelCount(format.image_channel_order) * channelBytes(format.image_channel_data_type);
  if (pixel == 0 || width < 1 || height < 1 || rowPitch < 0 || slicePitch < 0) return 0;
  // The larger of the packed row and the given pitch counts. At 100 pixels of 4 bytes, a pitch of
  // 0 gives 400 and a pitch of 512 gives 512; with a height of 50 and a depth of 1 the image then
  // takes 25600.
  const uint64_t row = std::max<uint64_t>(sizeProduct(width, pixel), rowPitch);
  const uint64_t bytes = sizeProduct(std::max<uint64_t>(sizeProduct(row, height), slicePitch), depth);
  return bytes <= INT32_MAX ? bytes : 0;
}

int32_t maintainCache(const char* function, const IonAllocation* ion, IonCacheCommand command) {
  if (!ion || !ion->address) {
    ORX_GPU_MESSAGE(kSource, "%s fail2 1\n", function);
    return kFailure;
  }
  // A record with no device descriptor above 0 has nothing to maintain, which counts as success.
  if (ion->device < 1 || maintainIonCache(*ion, command)) return kSuccess;
  ORX_GPU_MESSAGE(kSource, "%s fails 2\n", function);
  return kFailure;
}

}  // namespace

void mem_alloc_ion(IonAllocation* ion, uint64_t alignment) {
  const auto failure = allocateIon(*ion, ion->length, alignment);
  if (!failure) return;
  // Callers learn of a failure from the null address alone, whichever step it was.
  ion->address = nullptr;
  switch (failure->step) {
    case IonFailure::kOpen: return ORX_GPU_MESSAGE(kSource, "mem_alloc_ion : Open ion device failed\n");
    case IonFailure::kAllocate:
      return ORX_GPU_MESSAGE(kSource, "mem_alloc_ion : ION alloc length %d %d\n", saturate<int>(ion->length),
                             failure->code);
    case IonFailure::kShare: return ORX_GPU_MESSAGE(kSource, "mem_alloc_ion : ION map call failed %d\n", failure->code);
    case IonFailure::kMap: return;
  }
}

void mem_free_ion(IonAllocation* ion) {
  // The record is emptied as it is freed, so freeing the same record again does nothing.
  if (ion && ion->address) freeIon(std::exchange(*ion, {}));
}

int32_t apr_pmem_cache_ops_start(IonAllocation* ion) { return maintainCache(__func__, ion, IonCacheCommand::kClean); }

int32_t apr_pmem_cache_ops_end(IonAllocation* ion) {
  return maintainCache(__func__, ion, IonCacheCommand::kInvalidate);
}

void* orxGpuMemAllocPro(int32_t size, int32_t alignment, cl_mem* object) {
  // Page alignment satisfies any alignment up to the page size, so the value is only checked and
  // not used further. The comparison is by value, so a negative alignment passes as a small one.
  if (size < 1 || std::cmp_greater(alignment, kIonPageSize) || !engineUp()) return nullptr;
  NewEntry entry;
  entry.size = size;
  if (!entry.allocate(size) || !entry.pageAligned()) return nullptr;
  // The order matters: mapping needs the object, and publishing needs the mapped address as the
  // key.
  if (entry.createBuffer() != CL_SUCCESS || entry.mapBuffer() != CL_SUCCESS || !entry.publish()) return nullptr;
  if (object) *object = entry.object;
  return entry.host;
}

void* orxGpuMemAlloc(int32_t size, int32_t alignment) { return orxGpuMemAllocPro(size, alignment, nullptr); }

void* orxGpuImageAlloc(int32_t width, int32_t height, int32_t depth, int32_t rowPitch, int32_t slicePitch,
                       const cl_image_format* format) {
  const bool flat = depth < 2;
  // A depth of 1, 0 or less means a flat image, and its slice pitch is ignored rather than
  // checked.
  if (flat) depth = 1, slicePitch = 0;
  // A stopped engine, a missing format and impossible dimensions all end up as 0 bytes.
  const uint64_t bytes = engineUp() && format ? imageBytes(width, height, depth, rowPitch, slicePitch, *format) : 0;
  if (bytes == 0) return nullptr;

  NewEntry entry;
  if (!entry.allocate(bytes) || !entry.pageAligned()) {
    ORX_GPU_ERROR(kSource, kFailure,
                  entry.ion.address ? "Error: Memory not aligned \n" : "Error : Main ion allocation failed \n");
    return nullptr;
  }
  // Unlike a buffer's, this size includes the padding. It is saturated because the field has 32
  // bits.
  entry.size = saturate<uint32_t>(entry.ion.length);

  cl_int error = CL_SUCCESS;
  entry.object = flat ? clCreateImage2D(context(), kOverIon, format, width, height, rowPitch, &entry.described, &error)
                      : clCreateImage3D(context(), kOverIon, format, width, height, depth, rowPitch, slicePitch,
                                        &entry.described, &error);
  if (error != CL_SUCCESS) {
    if (flat) ORX_GPU_MESSAGE(kSource, "errcode in create image %d \n", error);
    return nullptr;
  }

  // The whole image is mapped. OpenCL wants a region depth of 1 for a flat image, which is why
  // `depth` was set to 1 above.
  const size_t origin[3] = {}, region[3] = {size_t(width), size_t(height), size_t(depth)};
  // OpenCL needs a place for the row pitch, and for the slice pitch of a 3D image. The caller gets
  // only the address.
  size_t mappedRowPitch = 0, mappedSlicePitch = 0;
  entry.host = clEnqueueMapImage(queue(), entry.object, CL_TRUE, kReadWrite, origin, region, &mappedRowPitch,
                                 &mappedSlicePitch, 0, nullptr, nullptr, &error);
  if (error == CL_SUCCESS) return entry.publish();
  ORX_GPU_MESSAGE(kSource, "errcode in map image %d \n", error);
  return nullptr;
}

int32_t orxGpuMemFree(void* host) {
  GpuBufferEntry entry = engineUp() ? _gpuSearchRemovePtrlist(host) : GpuBufferEntry{};
  // A null host stands for both a stopped engine and a pointer that is not registered.
  if (!entry.host) return kFailure;
  unmapAndRelease(entry);
  return kSuccess;
}

void* orxGpuMemRegister(void* host) {
  if (!host || !engineUp()) return nullptr;
  NewEntry entry;
  // The caller's pointer has only been tested for null and never enters the entry, whose size is
  // still 0.
  if (const cl_int error = entry.createBuffer()) {
    ORX_GPU_MESSAGE(kSource, "error happened , alloc buffer %d \n", error);
    return nullptr;
  }
  if (const cl_int error = entry.mapBuffer()) {
    ORX_GPU_MESSAGE(kSource, "error map buffer %d \n", error);
    return nullptr;
  }
  return entry.publish();
}

void orxGpuMemDeregister() {}

void* orxSharedMemAllocG(uint32_t size, uint32_t alignment) {
  // A size of 0x80000000 turns negative and is refused as below 1. The alignment is saturated
  // instead: 0xFFFFFFFF becomes 2147483647 and is refused, where a plain cast would make it -1 and
  // let it pass.
  return orxGpuMemAlloc(static_cast<int32_t>(size), saturate<int32_t>(alignment));
}

int32_t orxSharedMemFreeG(void* block) { return orxGpuMemFree(block); }

// The queue on which it could be unmapped is gone; the mapping ends with the object.
void releaseOrphanedGpuBuffer(void* block) {
  // For any other pointer the entry is empty, and release() then does nothing.
  GpuBufferEntry entry = removeOrphan(block);
  release(entry);
}

}  // namespace orx
