#include "platform/ion.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>

#include <cerrno>

#include "platform/descriptor.h"
#include "support/arithmetic.h"

// Of the DSP's remote-procedure framework; a descriptor of -1 deregisters. Weak, as not every process has it.
extern "C" [[gnu::weak, gnu::visibility("default")]] void remote_register_buf(void* address, int size, int descriptor);

namespace orx {
namespace {

constexpr uint32_t kAllocateRequest = 0xc0204900;
constexpr uint32_t kFreeRequest = 0xc0044901;
constexpr uint32_t kShareRequest = 0xc0084904;
constexpr uint32_t kCustomRequest = 0xc0104906;

struct AllocateRecord {
  uint64_t length;
  uint64_t alignment;
  uint32_t heapMask = 1 << 25;
  uint32_t flags = 1;  // Cached.
  uint32_t handle = 0;
  uint32_t padding = 0;
};

struct ShareRecord {
  uint32_t handle;
  int32_t descriptor = -1;
};

struct CacheRange {
  uint32_t handle;
  int32_t descriptor;
  void* address;
  uint32_t offset;
  uint32_t length;
};

struct CustomRecord {
  IonCacheCommand command;
  uint32_t padding;
  CacheRange* range;
};

void freeHandle(int device, uint32_t handle) { ioctl(device, kFreeRequest, &handle); }

void registerPages(const IonAllocation& buffer, int descriptor) {
  if (!remote_register_buf) return;
  remote_register_buf(buffer.address, saturate<int>(roundUp(buffer.length, kIonPageSize)), descriptor);
}

}  // namespace

std::optional<IonFailure> allocateIon(IonAllocation& buffer, uint64_t length, uint64_t alignment) {
  Descriptor device(open("/dev/ion", O_RDONLY | O_CLOEXEC));
  if (!device) return IonFailure{IonFailure::kOpen, errno};

  AllocateRecord allocation{length, alignment};
  if (ioctl(device.get(), kAllocateRequest, &allocation) < 0) return IonFailure{IonFailure::kAllocate, errno};
  const auto giveUp = [&](IonFailure failure) {
    freeHandle(device.get(), allocation.handle);
    return failure;
  };

  ShareRecord share{allocation.handle};
  if (const int result = ioctl(device.get(), kShareRequest, &share); result < 0) {
    return giveUp({IonFailure::kShare, result});
  }
  Descriptor shared(share.descriptor);

  void* address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, shared.get(), 0);
  if (address == MAP_FAILED) return giveUp({IonFailure::kMap, errno});

  buffer = {device.release(), address, 0, length, allocation.handle, shared.release()};
  registerPages(buffer, buffer.descriptor);
  return std::nullopt;
}

void freeIon(const IonAllocation& buffer) {
  registerPages(buffer, -1);
  munmap(buffer.address, buffer.length);
  close(buffer.descriptor);
  freeHandle(buffer.device, buffer.handle);
  close(buffer.device);
}

bool maintainIonCache(const IonAllocation& buffer, IonCacheCommand command) {
  CacheRange range{buffer.handle, buffer.descriptor, buffer.address, 0, saturate<uint32_t>(buffer.length)};
  CustomRecord record{command, 0, &range};
  return ioctl(buffer.device, kCustomRequest, &record) >= 0;
}

}  // namespace orx
