// One call of a host function: the sequence that runs kernels on the caller's buffers.
//
//   if (!engineUp() || !fit<cl_ushort>(width, height)) return kRefused;
//   HostCall call(kSource, StatusKind::kFirstError);
//   const cl_kernel kernel = call.createKernel(Program::Invert, "Failed to create kernels .");
//   const auto [in, out] = call.lookUp(src, dst);
//   call.handOver({in, out});
//   call.setArguments(kernel, {}, in, out, cl_ushort(width), cl_ushort(height));
//   call.enqueue(kernel, {.global = {width / 2, height / 2}});
//   return call.finish();
//
// The first failure decides the status and turns the later steps into nothing (they give null or 0), so the steps
// need no tests between them. Whatever happened, the buffers go back to the CPU and every object is released.
#pragma once

#include <array>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "gpgpu/engine/caches.h"
#include "gpgpu/engine/registry.h"
#include "gpu/program_index.h"

namespace orx::gpu {

// A failed OpenCL call gives statusOf(error). The kinds differ in a failed wait and a failed mapping back.
enum class StatusKind {
  kFirstError,  // No exception.
  kLateOne,     // Both give kLateFailure.
  kMapBackOne,  // Only the mapping back does.
  kLateRaw,     // Both give the OpenCL error itself.
};

// The error line of a step that fails; none by default. A "%d" in it stands for the OpenCL error.
struct Report {
  Report(const char* format = nullptr, int32_t atLine = __builtin_LINE()) : text(format), line(atLine) {}

  const char* text;
  int32_t line;
};

// A range has one dimension, two or three, as many as its global size.
struct Extent {
  Extent() = default;
  Extent(size_t x) : dimensions(1), sizes{x, 1, 1} {}
  Extent(size_t x, size_t y) : dimensions(2), sizes{x, y, 1} {}
  Extent(size_t x, size_t y, size_t z) : dimensions(3), sizes{x, y, z} {}

  cl_uint dimensions = 0;
  std::array<size_t, 3> sizes{};
};

struct Range {
  Extent global;      // An empty range, which OpenCL refuses, is widened to one work-group.
  Extent local = {};  // Left to the driver unless given.
  Extent offset = {};
};

// Kernel arguments are passed with their exact types: cl_mem, cl_ushort, these vectors, or an amount of local memory.
using Int2 = std::array<cl_int, 2>;
using Uint2 = std::array<cl_uint, 2>;
struct LocalMemory {
  size_t bytes;
};

// Whether the values can be kernel arguments of that type.
template <class Argument, class... Integers>
constexpr bool fit(Integers... values) {
  return (std::in_range<Argument>(values) && ...);
}

class HostCall {
 public:
  // The engine must be up. `source` names the function in the log; `unregistered` is the status of a foreign buffer.
  HostCall(const char* source, StatusKind kind, int32_t unregistered = kNotRegistered)
      : source_(source), kind_(kind), unregistered_(unregistered) {}
  ~HostCall();
  HostCall(const HostCall&) = delete;
  HostCall& operator=(const HostCall&) = delete;

  // ---- The caller's buffers. One that is named twice is handled once. ----

  // Their objects. They are mapped back in the order in which they were looked up.
  template <class... T>
  std::array<cl_mem, sizeof...(T)> lookUp(const T*... buffers) {
    return {lookUpOne(buffers)...};
  }

  // Unmaps them: from here until they are taken back, the CPU must not touch them.
  bool handOver(std::initializer_list<cl_mem> buffers, Report report = {});

  // Waits, invalidates the CPU's caches, maps every buffer back and returns the status. Temporaries live on.
  int32_t finish(Report waitReport = {}, Report mapReport = {});

  // Maps one buffer back early, which also waits for the kernels so far. The CPU may read it after finish().
  bool takeBack(cl_mem buffer, Report report = {});

  // ---- Kernels ----

  cl_kernel createKernel(Program program, Report report = {});
  size_t workGroupLimit(cl_kernel kernel, Report report = {});
  size_t deviceWorkGroupLimit(Report report = {});

  // Sets them in order, up to the first that fails. A "%d" in the report stands for that one's index.
  template <class... Arguments>
  bool setArguments(cl_kernel kernel, Report report, const Arguments&... arguments) {
    cl_uint index = 0;
    return (setArgument(kernel, index++, arguments, report) && ...);
  }
  template <class Argument>
  bool setArgument(cl_kernel kernel, cl_uint index, const Argument& argument, Report report = {}) {
    static_assert(!std::is_pointer_v<Argument> || std::is_same_v<Argument, cl_mem>, "look the buffer up first");
    if constexpr (std::is_same_v<Argument, LocalMemory>) {
      return setBytes(kernel, index, argument.bytes, nullptr, report);
    } else {
      return setBytes(kernel, index, sizeof argument, &argument, report);
    }
  }

  // The queue runs in order. The CPU's caches are cleaned over the buffers that have been handed over.
  bool enqueue(cl_kernel kernel, const Range& range, Report report = {});
  // For the last kernel, unless that has been waited for.
  bool wait(Report report = {});

  // ---- Temporaries, which live as long as the call and start with any contents ----

  // From the buffer cache; kNoMemory when there is none.
  cl_mem borrowBuffer(size_t bytes, Report report = {});
  cl_mem createBuffer(cl_bitfield flags, size_t bytes, Report report = {});
  // Takes over an object that was created elsewhere. Null is passed through.
  cl_mem adopt(cl_mem object);

  // These three block.
  bool write(cl_mem buffer, const void* src, size_t bytes, Report report = {});
  bool read(cl_mem buffer, void* dst, size_t bytes, Report report = {});
  // Runs `use` on the first `count` elements, as a T*, between a mapping and an unmapping.
  template <class T, class Use>
  bool withMapped(cl_mem buffer, size_t count, cl_bitfield access, Use use, Report mapReport = {},
                  Report unmapReport = {}) {
    void* mapped = map(buffer, count * sizeof(T), access, mapReport);
    if (!mapped) return false;
    use(static_cast<T*>(mapped));
    return check(clEnqueueUnmapMemObject(queue(), buffer, mapped, 0, nullptr, nullptr), unmapReport);
  }

  // ---- The status. Every step that returns a bool returns ok(). ----

  bool ok() const { return status_ == kSuccess; }
  int32_t status() const { return status_; }

  // For an OpenCL call that the function makes itself, and for a failure with a status of its own.
  bool check(cl_int error, Report report = {});
  bool fail(int32_t status, Report report = {}, cl_int error = kFailure);

 private:
  // More than any function needs of one kind. Beyond it the call fails with kNoMemory.
  static constexpr size_t kCapacity = 32;

  template <class T>
  struct List {
    std::array<T, kCapacity> items{};
    size_t size = 0;

    T* begin() { return items.data(); }
    T* end() { return items.data() + size; }
    T& add(const T& item) { return items[size++] = item; }
  };

  struct CallerBuffer {
    GpuBufferEntry* entry;
    bool unmapped = false;
    bool cleaned = false;
  };

  template <class T>
  bool hasRoom(const List<T>& list) {
    return list.size < kCapacity ? ok() : fail(kNoMemory);
  }
  cl_mem lookUpOne(const void* host);
  CallerBuffer* callerBuffer(cl_mem object);
  void mapBack(CallerBuffer& buffer, Report report);
  bool setBytes(cl_kernel kernel, cl_uint index, size_t size, const void* value, Report report);
  void* map(cl_mem buffer, size_t bytes, cl_bitfield access, Report report);
  bool record(int32_t status, Report report, cl_int error, int32_t detail);

  const char* source_;
  StatusKind kind_;
  int32_t unregistered_;
  int32_t status_ = kSuccess;
  cl_event pending_ = nullptr;  // The last kernel's, until it has been waited for.
  List<CallerBuffer> buffers_;
  List<cl_kernel> kernels_;
  List<cl_mem> objects_;
  List<GpuCachedBuffer> borrowed_;
};

}  // namespace orx::gpu
