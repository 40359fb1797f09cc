// /dev/ion over anonymous files, and remote_register_buf, for the whole test program. Any thread may use them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orx::test::ion {

enum class Step { kNone, kOpen, kAllocate, kShare, kMap, kCacheCommand };

// Makes a step fail until the next call: a request with ENOMEM, the mapping with EPERM.
void failAt(Step step);

// An allocation that has not been freed.
struct Buffer {
  uint64_t length;
  uint64_t alignment;
  uint32_t heapMask;
  uint32_t flags;
  bool operator==(const Buffer&) const = default;
};

// A range that remote_register_buf was given and that has not been withdrawn with the same size.
struct Registration {
  void* address;
  int size;
  int descriptor;
};

// Oldest first.
std::vector<Buffer> buffers();
std::vector<Registration> registrations();

// Of the device and of shared buffers.
size_t openDescriptors();
size_t mappings();

// The sum of the four above: 0 when everything has been given back.
size_t heldResources();

// The commands of the custom requests since the last call.
std::vector<uint32_t> takeCacheCommands();

// What open("/dev/ion") does.
int openDevice();

}  // namespace orx::test::ion
