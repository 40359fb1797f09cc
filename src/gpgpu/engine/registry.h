// The list of GPU buffers, by the address that the application uses. Any thread may use it.
#pragma once

#include "gpgpu/engine/bundle.h"
#include "platform/ion.h"

namespace orx {

struct GpuBufferEntry {
  void* host = nullptr;  // Null in a free entry.
  cl_mem object = nullptr;
  uint32_t size = 0;  // What is mapped.
  IonAllocation ion;
};

// Empties the list at a start. Buffers that outlived the previous engine become orphans.
ORX_EXPORT int32_t _gpuInitPtrList();
// Its counterpart at a stop, with nothing to undo: the buffers stay listed, and the lock is static.
ORX_EXPORT void _gpuDeInitPtrList();

// 0, or 396 when all 128 entries are in use. `ion` may be null.
ORX_EXPORT int32_t _gpuAddPtrlist(void* host, cl_mem object, uint32_t size, const IonAllocation* ion);

// The entry of the buffer that begins at `host`, valid until that is freed; or null.
ORX_EXPORT GpuBufferEntry* _gpuGetCLBuf(const void* host);

// Takes the entry off the list. One without an address when there was none.
ORX_EXPORT GpuBufferEntry _gpuSearchRemovePtrlist(const void* host);

namespace gpu {

// The same for a buffer whose engine has stopped.
GpuBufferEntry removeOrphan(const void* host);

}  // namespace gpu
}  // namespace orx
