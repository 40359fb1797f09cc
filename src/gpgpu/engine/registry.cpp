/*
 * Keeps the GPU buffers in a fixed table, searched linearly by host address, and in a linked list
 * of those left over from an earlier engine. A start moves occupied entries from the table to the
 * list, so the table begins empty while old buffers can still be found and removed. One mutex
 * guards both, and find relies on its caller to hold it.
 */
#include "gpgpu/engine/registry.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>
#include <utility>

namespace orx {

using namespace gpu;

namespace {

struct Orphan {
  GpuBufferEntry entry;
  Orphan* next;
};

constinit std::mutex mutex;
constinit std::array<GpuBufferEntry, 128> entries{};
Orphan* orphans = nullptr;

// With null, the first free entry.
GpuBufferEntry* find(const void* host) {
  const auto found = std::ranges::find(entries, host, &GpuBufferEntry::host);
  return found != entries.end() ? &*found : nullptr;
}

}  // namespace

int32_t _gpuInitPtrList() {
  const std::lock_guard lock(mutex);
  for (GpuBufferEntry& entry : entries) {
    if (!entry.host) continue;
    // Without memory for the note the buffer stays valid, but can never be released.
    if (auto* orphan = new (std::nothrow) Orphan{entry, orphans}) orphans = orphan;
    entry = {};
  }
  return kSuccess;
}

void _gpuDeInitPtrList() {}

int32_t _gpuAddPtrlist(void* host, cl_mem object, uint32_t size, const IonAllocation* ion) {
  const std::lock_guard lock(mutex);
  // A null address is refused, because an entry stored under it would still count as free.
  GpuBufferEntry* entry = host ? find(nullptr) : nullptr;
  if (!entry) return kNotRegistered;
  *entry = {host, object, size, ion ? *ion : IonAllocation{}};
  return kSuccess;
}

GpuBufferEntry* _gpuGetCLBuf(const void* host) {
  const std::lock_guard lock(mutex);
  // Without the test, a null address would match a free entry.
  return host ? find(host) : nullptr;
}

GpuBufferEntry _gpuSearchRemovePtrlist(const void* host) {
  const std::lock_guard lock(mutex);
  GpuBufferEntry* entry = host ? find(host) : nullptr;
  return entry ? std::exchange(*entry, {}) : GpuBufferEntry{};
}

GpuBufferEntry gpu::removeOrphan(const void* host) {
  if (!engineUp()) {
    // After a stop the buffer may still be in the table, since only the next start moves it.
    if (const GpuBufferEntry entry = _gpuSearchRemovePtrlist(host); entry.host) return entry;
  }
  // Locked only now, because the removal above takes the same non-recursive mutex.
  const std::lock_guard lock(mutex);
  for (Orphan** link = &orphans; *link; link = &(*link)->next) {
    // The exchange unlinks the node; the temporary owner deletes it once its entry has been copied
    // out.
    if ((*link)->entry.host == host) return std::unique_ptr<Orphan>(std::exchange(*link, (*link)->next))->entry;
  }
  return {};
}

}  // namespace orx
