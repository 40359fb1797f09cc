#include "gpgpu/engine/caches.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <span>
#include <utility>

#include "support/arithmetic.h"

namespace orx {

using namespace gpu;
using enum GpuCacheState;

namespace {

constexpr uint64_t kSmall = 0x419000, kLarge = 0x21c0000;
constexpr uint64_t kBufferCapacities[] = {kSmall, kSmall, kSmall, kSmall, kLarge, kLarge, kLarge};
constexpr size_t kImageSlots = 2;

constinit std::mutex mutex;  // Guards the slots' states.

std::span<GpuCachedBuffer> slotsOf(GpuCachedBuffer* cache) { return {cache, cache ? std::size(kBufferCapacities) : 0}; }

GpuCachedBuffer createBuffer(uint64_t size, GpuCacheState state, bool cached) {
  const cl_mem object = clCreateBuffer(context(), CL_MEM_ALLOC_HOST_PTR, size, nullptr, nullptr);
  return object ? GpuCachedBuffer{object, size, state, cached} : GpuCachedBuffer{};
}

// Ends the life of an object that was created for one request.
template <class Record>
int32_t releaseUncached(Record& taken) {
  if (taken.state == kTaken) clReleaseMemObject(taken.object);
  taken = {};
  return kSuccess;
}

template <class Copy>
int32_t throughMapping(const GpuClBundle* engine, const GpuCachedBuffer* taken, cl_bitfield access, int64_t count,
                       Copy copy) {
  if (!engine->initialised || count < 0 || std::cmp_greater(count, taken->capacity)) return kFailure;
  cl_int error = CL_SUCCESS;
  void* mapped = clEnqueueMapBuffer(engine->queues[0], taken->object, CL_TRUE, access, 0, taken->capacity, 0, nullptr,
                                    nullptr, &error);
  if (error != CL_SUCCESS) return error;
  if (count > 0) copy(mapped);
  return clEnqueueUnmapMemObject(engine->queues[0], taken->object, mapped, 0, nullptr, nullptr);
}

int32_t copyIn(const GpuClBundle* engine, const GpuCachedBuffer* taken, const void* src, int64_t count) {
  return throughMapping(engine, taken, CL_MAP_WRITE, count, [&](void* mapped) { std::memcpy(mapped, src, count); });
}

void copyRows(void* dst, const void* src, uint32_t rowBytes, uint32_t rows, uint32_t stride) {
  if (rows > 0) std::memcpy(dst, src, rowBytes + sizeProduct(rows - 1, stride));
}

}  // namespace

int32_t _gpuInitBufferObjectCache() {
  if (!engineUp()) return kFailure;
  _gpuReleaseBufferObjectCache(bundle().bufferCache);
  auto* cache = bundle().bufferCache = new (std::nothrow) GpuCachedBuffer[std::size(kBufferCapacities)];
  if (!cache) return kFailure;
  for (size_t i = 0; i < std::size(kBufferCapacities); ++i) {
    cache[i] = createBuffer(kBufferCapacities[i], kFree, true);
    bundle().bufferCacheCount += cache[i].object != nullptr;
  }
  return kSuccess;
}

GpuCachedBuffer _gpuGetBufferObjectFromCache(uint64_t size) {
  if (!engineUp()) return {};
  const std::lock_guard lock(mutex);
  for (GpuCachedBuffer& slot : slotsOf(bundle().bufferCache)) {
    if (slot.state != kFree || slot.capacity < size) continue;
    slot.state = kTaken;
    return slot;
  }
  return createBuffer(size, kTaken, false);
}

int32_t _gpuReleaseSingleBufferObjectFromCache(GpuCachedBuffer* taken) {
  if (!engineUp() || !taken || !taken->object || taken->cached > 1) return kFailure;
  if (!taken->cached) return releaseUncached(*taken);

  const std::lock_guard lock(mutex);
  const auto slots = slotsOf(bundle().bufferCache);
  const auto slot = std::ranges::find(slots, taken->object, &GpuCachedBuffer::object);
  if (slot == slots.end()) return kFailure;
  slot->state = kFree;
  *taken = {};
  return kSuccess;
}

int32_t _gpuReleaseBufferObjectCache(GpuCachedBuffer* cache) {
  for (const GpuCachedBuffer& slot : slotsOf(cache)) {
    if (slot.object) clReleaseMemObject(slot.object);
  }
  if (cache == bundle().bufferCache) {
    bundle().bufferCache = nullptr;
    bundle().bufferCacheCount = 0;
  }
  delete[] cache;
  return kSuccess;
}

int32_t _gpuInitImageObjectCache() {
  if (!engineUp()) return kFailure;
  if (!bundle().imageCache) bundle().imageCache = new (std::nothrow) GpuCachedImage[kImageSlots];
  return bundle().imageCache ? kSuccess : kFailure;
}

GpuCachedImage _gpuGetImageObjectFromCache(uint64_t width, uint64_t height, uint64_t, uint64_t, uint64_t,
                                           cl_image_format format) {
  if (!engineUp()) return {};
  const cl_mem object = clCreateImage2D(context(), CL_MEM_ALLOC_HOST_PTR, &format, width, height, 0, nullptr, nullptr);
  return object ? GpuCachedImage{object, sizeProduct(width, height, 4), width, height, format, kTaken}
                : GpuCachedImage{};
}

int32_t _gpuReleaseSingleImageObjectFromCache(GpuCachedImage* taken) {
  if (!engineUp() || !taken || !taken->object || taken->cached > 1) return kFailure;
  return taken->cached ? kSuccess : releaseUncached(*taken);
}

int32_t _gpuReleaseImageObjectCache(GpuCachedImage* cache) {
  if (cache == bundle().imageCache) bundle().imageCache = nullptr;
  delete[] cache;
  return kSuccess;
}

int32_t _gpuInitializeMembufFromSrc(GpuClBundle* engine, GpuCachedBuffer* taken, const void* src, int32_t count) {
  return copyIn(engine, taken, src, count);
}

int32_t _gpuInitializeMembufFromDst(GpuClBundle* engine, GpuCachedBuffer* taken, const void* src, uint32_t rowBytes,
                                    int32_t stride, int32_t rows) {
  if (std::cmp_equal(rowBytes, stride)) return kSuccess;
  return copyIn(engine, taken, src, rowBytes + (int64_t{rows} - 1) * stride);
}

int32_t _gpuCopyResultBuff(GpuClBundle* engine, GpuCachedBuffer* taken, void* dst, uint64_t count) {
  return throughMapping(engine, taken, CL_MAP_READ, saturate<int64_t>(count),
                        [&](const void* mapped) { std::memcpy(dst, mapped, count); });
}

void* _gpuPrepareCacheBufferObj(const void* src, uint32_t rowBytes, uint32_t rows, uint32_t stride,
                                GpuCachedBuffer* taken) {
  *taken = _gpuGetBufferObjectFromCache(sizeProduct(stride, rows));
  if (taken->host) {
    copyRows(taken->host, src, rowBytes, rows, stride);
  } else {
    _gpuReleaseSingleBufferObjectFromCache(taken);
  }
  return taken->host;
}

void _gpuFlushCacheBufferObj(void* dst, uint32_t rowBytes, uint32_t rows, uint32_t stride, const void* host) {
  if (host) copyRows(dst, host, rowBytes, rows, stride);
}

}  // namespace orx
