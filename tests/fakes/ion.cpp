/*
 * Answers the ioctl requests of /dev/ion from a table in memory and passes other requests to the
 * kernel. A client opens the device, allocates to get a handle, shares the handle to get a
 * descriptor it can map, and frees the handle. One State, reached through withState, holds the
 * handles, registrations, cache commands and the step chosen to fail. Descriptors and mappings are
 * not recorded there but counted from /proc, by the name of the anonymous files.
 */
#include "tests/fakes/ion.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace orx::test::ion {
namespace {

// The anonymous files' name, by which /proc shows who still holds one.
constexpr char kFileName[] = "fake-ion";

// The kernel's side of the interface, stated here again so that the library's records are checked against it.
enum Request : uint32_t { kAllocate = 0xc0204900, kFree = 0xc0044901, kShare = 0xc0084904, kCustom = 0xc0104906 };
// Laid over the caller's memory, so order and widths must match the caller's record: 24 bytes of
// Buffer, the handle and 4 bytes of padding make 32.
struct AllocateRecord {
  Buffer buffer;
  uint32_t handle;
};
struct ShareRecord {
  uint32_t handle;
  int32_t descriptor;
};

struct Handle {
  int device;
  Buffer buffer;
};

struct State {
  std::mutex mutex;
  Step failing = Step::kNone;
  uint32_t lastHandle = 0;
  std::map<uint32_t, Handle> handles;
  std::vector<Registration> registrations;
  std::vector<uint32_t> cacheCommands;
};

State& theState() {
  static State* const state = new State;  // Never destroyed: buffers may be freed while the program ends.
  return *state;
}

// Runs `action` on the state, under its lock.
template <class Action>
auto withState(Action action) {
  State& state = theState();
  // The mutex is not recursive, so an action must not call withState or a function that uses it,
  // such as buffers().
  const std::lock_guard lock(state.mutex);
  return action(state);
}

int fail(int error) {
  errno = error;
  return -1;
}

// A handle is valid only on the descriptor that made it.
bool owns(const State& state, int device, uint32_t handle) {
  return state.handles.contains(handle) && state.handles.at(handle).device == device;
}

int allocate(State& state, int device, AllocateRecord& record) {
  if (state.failing == Step::kAllocate) return fail(ENOMEM);
  // Counting up from 1 keeps 0 from being the first handle, and makes the map's key order the
  // order of allocation, which buffers() relies on.
  record.handle = ++state.lastHandle;
  state.handles[record.handle] = {device, record.buffer};
  return 0;
}

int share(State& state, int device, ShareRecord& record) {
  if (state.failing == Step::kShare) return fail(ENOMEM);
  if (!owns(state, device, record.handle)) return fail(EINVAL);
  record.descriptor = memfd_create(kFileName, MFD_CLOEXEC | MFD_ALLOW_SEALING);
  // The file gets the buffer's length because touching a mapping beyond the end of its file raises
  // SIGBUS. The descriptor is the caller's to close; freeing the handle leaves it open.
  if (ftruncate(record.descriptor, static_cast<off_t>(state.handles[record.handle].buffer.length)) != 0) return -1;
  // A sealed file refuses a writable mapping, so mmap itself needs no fake.
  return state.failing == Step::kMap ? fcntl(record.descriptor, F_ADD_SEALS, F_SEAL_WRITE) : 0;
}

int release(State& state, int device, uint32_t handle) {
  // A second free of the same handle ends here too, since the first one erased it.
  if (!owns(state, device, handle)) return fail(EINVAL);
  state.handles.erase(handle);
  return 0;
}

int runCacheCommand(State& state, uint32_t command) {
  if (state.failing == Step::kCacheCommand) return fail(ENOMEM);
  state.cacheCommands.push_back(command);
  return 0;
}

int control(int device, unsigned long request, void* record) {
  // A caller may pass the request as a signed int, which sign-extends to 0xffffffffc0204900;
  // keeping 32 bits makes it match kAllocate all the same.
  switch (static_cast<uint32_t>(request)) {
    case kAllocate:
      return withState([&](State& s) { return allocate(s, device, *static_cast<AllocateRecord*>(record)); });
    case kShare: return withState([&](State& s) { return share(s, device, *static_cast<ShareRecord*>(record)); });
    case kFree: return withState([&](State& s) { return release(s, device, *static_cast<uint32_t*>(record)); });
    case kCustom: return withState([&](State& s) { return runCacheCommand(s, *static_cast<uint32_t*>(record)); });
    default: return static_cast<int>(syscall(SYS_ioctl, device, request, record));
  }
}

bool namesOurFile(const std::string& text) { return text.find(std::string("memfd:") + kFileName) != std::string::npos; }

}  // namespace

void failAt(Step step) {
  withState([&](State& state) { state.failing = step; });
}

std::vector<Buffer> buffers() {
  return withState([](State& state) {
    std::vector<Buffer> live;
    for (const auto& entry : state.handles) live.push_back(entry.second.buffer);
    return live;
  });
}

std::vector<Registration> registrations() {
  return withState([](State& state) { return state.registrations; });
}

size_t openDescriptors() {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code closedMeanwhile;
    // A descriptor closed between the listing and this read yields an empty path, which does not
    // count, instead of an exception.
    count += namesOurFile(std::filesystem::read_symlink(entry, closedMeanwhile));
  }
  return count;
}

size_t mappings() {
  std::ifstream maps("/proc/self/maps");
  size_t count = 0;
  // Counts lines of the map, so a mapping split by mprotect counts once for each part.
  for (std::string line; std::getline(maps, line);) count += namesOurFile(line);
  return count;
}

size_t heldResources() { return buffers().size() + registrations().size() + openDescriptors() + mappings(); }

std::vector<uint32_t> takeCacheCommands() {
  // Reading and emptying happen under one lock, so no command is lost or returned twice.
  return withState([](State& state) { return std::exchange(state.cacheCommands, {}); });
}

int openDevice() {
  return withState(
      [](State& state) { return state.failing == Step::kOpen ? fail(ENOENT) : memfd_create(kFileName, MFD_CLOEXEC); });
}

extern "C" void remote_register_buf(void* address, int size, int descriptor) {
  withState([&](State& state) {
    // A descriptor below 0 withdraws the range. That removes every entry with this address and
    // size, so one withdrawal undoes two equal registrations, and an unknown range is ignored.
    if (descriptor >= 0) return state.registrations.push_back({address, size, descriptor});
    std::erase_if(state.registrations, [&](const Registration& r) { return r.address == address && r.size == size; });
  });
}

// C libraries differ on whether the request is int or unsigned long; the label avoids a clash with
// their declaration.
extern "C" int fakeIoctl(int device, unsigned long request, ...) asm("ioctl");

int fakeIoctl(int device, unsigned long request, ...) {
  va_list arguments;
  va_start(arguments, request);
  void* record = va_arg(arguments, void*);
  va_end(arguments);
  return control(device, request, record);
}

}  // namespace orx::test::ion
