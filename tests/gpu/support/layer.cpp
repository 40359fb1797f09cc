/*
 * Answers OpenCL calls out of one shared `state` and passes what remains to a CPU driver that is
 * opened on first use. A call typically looks up the handles it knows, lets `fails` turn it into
 * the injected error, applies the layer's own rules, and is then forwarded through DRIVER. Objects
 * are counted by `born`, `died` and the maps of memories and kernels, and `census` adds these up.
 * `misuse` records a broken rule and supplies the code to return, so a test learns of it even if
 * the caller drops the status. Nothing here is locked.
 */
#include "tests/gpu/support/layer.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <type_traits>
#include <utility>

#include "gpgpu/opencl/opencl.h"
#include "support/arithmetic.h"

// DRIVER takes the type of the function pointer from this declaration; the function itself is
// looked up in the driver.
cl_int clGetProgramBuildInfo(cl_program, cl_device_id, cl_uint what, size_t capacity, void* value, size_t* size);

namespace orx::test::cl {
namespace {

// The record of one live memory object, made by createMemory and erased by clReleaseMemObject.
struct Memory {
  bool overHost;  // A GPU buffer, not a temporary.
  // Raised by mapMemory and lowered by the unmap call. checkLaunch refuses a kernel while an
  // argument's count is above zero.
  int mappings = 0;
};

struct Kernel {
  std::string name;
  // The memory object last set at each argument index, kept so that checkLaunch can look at their
  // state when the kernel is enqueued.
  std::map<cl_uint, cl_mem> buffers;
};

struct State {
  Device device;
  // Calls still let through before one fails. A negative value means that none will.
  int callsBeforeFailure = -1;
  std::string failedCall;
  // Holds only the kinds counted by `born` and `died`: contexts, queues, programs and events.
  // Kernels and memory objects are counted from their maps.
  Census live;
  std::map<cl_mem, Memory> memories;
  std::map<cl_kernel, Kernel> kernels;
  std::vector<Launch> launches;
  // Grows over the whole run, unlike `launches`, which takeLaunches empties.
  std::set<std::string> launched;
  std::vector<std::string> misuses;

  // The driver's context and programs are kept for the whole run, so that only the first start compiles.
  cl_context context = nullptr;
  // Keyed by source text, so a later start with the same source gets the program that is already
  // compiled.
  std::map<std::string, cl_program> programs;
  std::set<cl_program> built;
} state;

// The library is opened once and each name is looked up through its handle. That finds the
// driver's function, where a plain call would come back to the definition of the same name below.
void* driverFunction(const char* name) {
  static void* const driver = dlopen("libOpenCL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (void* function = driver ? dlsym(driver, name) : nullptr) return function;
  std::cerr << "The GPU tests need an OpenCL loader and a CPU driver; scripts/test installs them.\n";
  std::abort();
}

// The argument must be the bare function name, since it serves both as the text to look up and as
// the declaration that gives the type.
#define DRIVER(name) reinterpret_cast<decltype(&name)>(driverFunction(#name))

// Counts down one step a call and fires once. From 2, the first two calls pass and leave 1 and 0;
// the third fails and leaves -1, after which calls pass again. Each place that asks counts as a
// call, so an entry point must ask once at most.
bool fails(const char* function) {
  if (state.callsBeforeFailure < 0 || state.callsBeforeFailure-- > 0) return false;
  state.failedCall = function;
  return true;
}

std::nullptr_t refuse(cl_int* error, cl_int code = kInjectedError) {
  if (error) *error = code;
  return nullptr;
}

// Returns the code it is given, so a caller can record the misuse and refuse the call in one
// statement.
cl_int misuse(const std::string& what, cl_int code = CL_INVALID_VALUE) {
  state.misuses.push_back(what);
  return code;
}

// Passes the object through and counts it only when it is not null, so a creation that failed
// leaves the census as it was.
template <class Object>
Object born(const char* kind, Object object) {
  if (object) ++state.live[kind];
  return object;
}

// A count that falls below zero is a release without a creation. It stays negative, and so shows
// in the census too.
cl_int died(const char* kind) {
  return --state.live[kind] >= 0 ? CL_SUCCESS : misuse(std::string("released too many: ") + kind);
}

// Follows the query convention of OpenCL: a null value asks for the size alone, and a null size is
// skipped. Too small a buffer is a misuse and nothing is copied.
cl_int answer(const void* data, size_t bytes, size_t capacity, void* value, size_t* size) {
  if (value && capacity < bytes) return misuse("no room for an answer");
  if (value) std::memcpy(value, data, bytes);
  if (size) *size = bytes;
  return CL_SUCCESS;
}

// The size reported is that of T, so callers name the type where the plain argument would have
// another width, as with cl_bool for a bool.
template <class T>
cl_int answer(T data, size_t capacity, void* value, size_t* size) {
  return answer(&data, sizeof data, capacity, value, size);
}

// Compares the whole mask: a request that combines several device types matches none.
bool offers(cl_bitfield type) { return type == (state.device.isGpu ? CL_DEVICE_TYPE_GPU : CL_DEVICE_TYPE_CPU); }

// Turns the extension's description of ION memory into a plain host pointer, and has `create` make the object.
template <class Create>
cl_mem createMemory(const char* function, cl_bitfield flags, void* host, cl_int* error, Create create) {
  if (fails(function)) return refuse(error);
  if (flags == 0x20000008) {
    // The record is read byte by byte offset, as it need not be aligned: 32-bit words at 0, 4 and
    // 8, and the host address at 16.
    const auto* record = static_cast<const std::byte*>(host);
    const auto word = [&](int index) { return loadUnaligned<int32_t>(record + 4 * index); };
    host = loadUnaligned<void*>(record + 16);
    flags = CL_MEM_USE_HOST_PTR;
    // F_GETFD fails on a descriptor that is not open, which catches a record whose memory has been
    // closed. It is asked only when the record has an address.
    if (word(0) != 0x40a8 || word(1) != 0x40a4 || (host && fcntl(word(2), F_GETFD) < 0)) {
      return refuse(error, misuse("a bad description of ION memory"));
    }
  }
  const cl_mem object = create(flags, host);
  // `host` is by now the plain address, so memory described by a record counts as lying over host
  // memory just as a direct pointer does.
  if (object) state.memories[object] = {host != nullptr};
  return object;
}

template <class Map>
void* mapMemory(const char* function, cl_mem object, cl_int* error, Map map) {
  // This comes before `fails`, so mapping an unknown object is reported as a misuse and does not
  // use up a counted call.
  if (!state.memories.contains(object)) return refuse(error, misuse("mapped an unknown object"));
  if (fails(state.memories[object].overHost ? kMapBack : function)) return refuse(error);
  void* mapped = map();
  // Adds 1 for a mapping that succeeded and 0 for a null result.
  state.memories[object].mappings += mapped != nullptr;
  return mapped;
}

// Looks at what a launch needs before the driver sees it. An empty local range leaves the group at
// 1, which passes the limit. With a limit of 256, sides of 16 x 16 pass and 32 x 16 = 512 do not;
// that refusal is not recorded as a misuse, as a caller may try a size and fall back.
cl_int checkLaunch(const Kernel& kernel, const Launch& launch) {
  if (std::ranges::count(launch.global, 0u)) return misuse(kernel.name + ": empty range", CL_INVALID_GLOBAL_WORK_SIZE);
  size_t group = 1;
  for (size_t side : launch.local) group *= side;
  if (group > state.device.workGroupLimit) return CL_INVALID_WORK_GROUP_SIZE;
  for (const auto& [index, object] : kernel.buffers) {
    const auto memory = state.memories.find(object);
    // An object released after it was set as an argument is no longer in the map, so it is caught
    // here as well as one that is still mapped.
    if (memory == state.memories.end() || memory->second.mappings > 0) {
      return misuse(kernel.name + ": argument " + std::to_string(index) + " is mapped or gone");
    }
  }
  return CL_SUCCESS;
}

void printBuildLog(cl_program program, cl_device_id device) {
  constexpr cl_uint kBuildLog = 0x1183;
  // Room for 1 MiB, filled with zeros. Printing through c_str() stops at the end of the text the
  // driver wrote.
  std::string log(1 << 20, '\0');
  DRIVER(clGetProgramBuildInfo)(program, device, kBuildLog, log.size(), log.data(), nullptr);
  std::cerr << log.c_str() << '\n';
}

}  // namespace

Device& device() { return state.device; }

// Setting a number forgets the last failure, while a negative one keeps its name, so a test can
// switch failures off and still ask which call it was.
void failCall(int number) {
  state.callsBeforeFailure = number;
  if (number >= 0) state.failedCall.clear();
}

std::string failedCall() { return state.failedCall; }

// Two buffers of which one is mapped once give {"memory objects": 2, "mappings": 1}. Zero counts
// are erased, so that a kind used and fully released compares equal to one never used.
Census census() {
  Census counts = state.live;
  counts["kernels"] = static_cast<int>(state.kernels.size());
  for (const auto& [object, memory] : state.memories) {
    ++counts["memory objects"];
    counts["mappings"] += memory.mappings;
  }
  std::erase_if(counts, [](const auto& count) { return count.second == 0; });
  return counts;
}

// Hands over the list and leaves an empty one, so each check sees only what happened since the one
// before.
std::vector<Launch> takeLaunches() { return std::exchange(state.launches, {}); }
const std::set<std::string>& launchedKernels() { return state.launched; }
std::vector<std::string> takeMisuses() { return std::exchange(state.misuses, {}); }

}  // namespace orx::test::cl

// Being the program's own, these definitions come before those of the library's libOpenCL.so.

using namespace orx::test::cl;

// ---- Platform, context and queue ----

cl_int clGetPlatformIDs(cl_uint capacity, cl_platform_id* platforms, cl_uint* count) {
  if (fails(__func__)) return kInjectedError;
  // Without a platform the call still succeeds and reports a count of 0, which the library must
  // tell from an error.
  if (state.device.hasPlatform) return DRIVER(clGetPlatformIDs)(capacity, platforms, count);
  *count = 0;
  return CL_SUCCESS;
}

cl_int clGetPlatformInfo(cl_platform_id, cl_uint what, size_t capacity, void* value, size_t* size) {
  if (fails(__func__)) return kInjectedError;
  if (what != 0x0903) return misuse("asked a platform for more than its vendor");
  // The size includes the terminating zero, as OpenCL strings do.
  return answer(state.device.vendor.c_str(), state.device.vendor.size() + 1, capacity, value, size);
}

cl_int clGetDeviceIDs(cl_platform_id platform, cl_bitfield type, cl_uint capacity, cl_device_id* devices,
                      cl_uint* count) {
  if (fails(__func__)) return kInjectedError;
  if (!offers(type)) return CL_DEVICE_NOT_FOUND;
  // The type is CPU whatever was asked for, because that is what the real driver has; `offers` has
  // already compared the request with the device shown.
  return DRIVER(clGetDeviceIDs)(platform, CL_DEVICE_TYPE_CPU, capacity, devices, count);
}

cl_int clGetDeviceInfo(cl_device_id device, cl_uint what, size_t capacity, void* value, size_t* size) {
  if (fails(__func__)) return kInjectedError;
  // The cases here describe the device that is being presented; the other properties are truly
  // those of the driver's device.
  switch (what) {
    case 0x1001: return answer(state.device.vendorId, capacity, value, size);
    case 0x1004: return answer(state.device.workGroupLimit, capacity, value, size);
    case 0x1016: return answer<cl_bool>(state.device.hasImages, capacity, value, size);
    case 0x40a0: return answer(kPadding, capacity, value, size);
    case 0x40a1: return answer<cl_uint>(4096, capacity, value, size);
    default: return DRIVER(clGetDeviceInfo)(device, what, capacity, value, size);
  }
}

cl_context clCreateContextFromType(const intptr_t* properties, cl_bitfield type, cl_context_callback, void*,
                                   cl_int* error) {
  if (fails(__func__)) return refuse(error);
  if (!offers(type)) return refuse(error, CL_DEVICE_NOT_FOUND);
  *error = CL_SUCCESS;
  // A kept context is handed out again without asking the driver, which is why `*error` is set
  // before this. It is counted at each creation all the same.
  if (!state.context)
    state.context = DRIVER(clCreateContextFromType)(properties, CL_DEVICE_TYPE_CPU, nullptr, nullptr, error);
  return born("contexts", state.context);
}

cl_int clGetContextInfo(cl_context context, cl_uint what, size_t capacity, void* value, size_t* size) {
  return fails(__func__) ? kInjectedError : DRIVER(clGetContextInfo)(context, what, capacity, value, size);
}

// Only the count goes down. The driver's context stays in `state` for the next start.
cl_int clReleaseContext(cl_context) { return died("contexts"); }

cl_command_queue clCreateCommandQueue(cl_context context, cl_device_id device, cl_bitfield properties, cl_int* error) {
  if (fails(__func__)) return refuse(error);
  return born("queues", DRIVER(clCreateCommandQueue)(context, device, properties, error));
}

cl_int clFinish(cl_command_queue queue) { return fails(__func__) ? kInjectedError : DRIVER(clFinish)(queue); }

// The single bar evaluates both sides, so the driver releases its queue even when the count is
// wrong, and an error from either side gives a nonzero result.
cl_int clReleaseCommandQueue(cl_command_queue queue) { return died("queues") | DRIVER(clReleaseCommandQueue)(queue); }

// ---- Programs, kernels and events ----

cl_program clCreateProgramWithSource(cl_context context, cl_uint count, const char** texts, const size_t* lengths,
                                     cl_int* error) {
  if (fails(__func__)) return refuse(error);
  *error = CL_SUCCESS;
  // A reference to the map's entry, so a new program is stored by the assignment below. If the
  // driver gives null, the entry stays null and the next call tries again.
  cl_program& program = state.programs[texts[0]];
  if (!program) program = DRIVER(clCreateProgramWithSource)(context, count, texts, lengths, error);
  return born("programs", program);
}

cl_program clCreateProgramWithBinary(cl_context context, cl_uint count, const cl_device_id* devices,
                                     const size_t* lengths, const unsigned char** binaries, cl_int* results,
                                     cl_int* error) {
  if (fails(__func__)) return refuse(error);
  return born("programs",
              DRIVER(clCreateProgramWithBinary)(context, count, devices, lengths, binaries, results, error));
}

cl_int clBuildProgram(cl_program program, cl_uint count, const cl_device_id* devices, const char* options,
                      cl_program_callback, void*) {
  if (fails(__func__)) return kInjectedError;
  if (options && !*options) return misuse("empty build options in place of none");
  // Comes before the look at `built`, so a program compiled by an earlier test can be made to fail
  // as well. The number keeps falling below zero, which means no failure.
  if (state.device.failingBuilds-- > 0) return CL_BUILD_PROGRAM_FAILURE;
  if (state.built.contains(program)) return CL_SUCCESS;
  const cl_int error = DRIVER(clBuildProgram)(program, count, devices, options, nullptr, nullptr);
  if (error == CL_SUCCESS) {
    // Only successes are remembered; a build that failed goes to the driver again next time.
    state.built.insert(program);
  } else {
    printBuildLog(program, devices[0]);
  }
  return error;
}

// Counts down without telling the driver, since the same program may be handed out again for its
// source.
cl_int clReleaseProgram(cl_program) { return died("programs"); }

cl_kernel clCreateKernel(cl_program program, const char* name, cl_int* error) {
  if (fails(__func__)) return refuse(error);
  const cl_kernel kernel = DRIVER(clCreateKernel)(program, name, error);
  // The name goes into the launches and the misuse messages, as a handle would tell a reader
  // nothing.
  if (kernel) state.kernels[kernel].name = name;
  return kernel;
}

cl_int clSetKernelArg(cl_kernel kernel, cl_uint index, size_t size, const void* value) {
  if (!state.kernels.contains(kernel)) return misuse("set an argument of an unknown kernel");
  if (fails(__func__)) return kInjectedError;
  // Any argument of a pointer's size is read as a handle, without assuming alignment. It counts as
  // a memory object only if the next line finds it among the live ones.
  const cl_mem object = value && size == sizeof(cl_mem) ? orx::loadUnaligned<cl_mem>(value) : nullptr;
  if (state.memories.contains(object)) state.kernels[kernel].buffers[index] = object;
  const cl_int error = DRIVER(clSetKernelArg)(kernel, index, size, value);
  return error ? misuse(state.kernels[kernel].name + ": bad argument " + std::to_string(index), error) : CL_SUCCESS;
}

cl_int clGetKernelWorkGroupInfo(cl_kernel kernel, cl_device_id device, cl_uint what, size_t capacity, void* value,
                                size_t* size) {
  if (fails(__func__)) return kInjectedError;
  // The kernel's limit is the device's, the same number that checkLaunch enforces.
  if (what == 0x11b0) return answer(state.device.workGroupLimit, capacity, value, size);
  return DRIVER(clGetKernelWorkGroupInfo)(kernel, device, what, capacity, value, size);
}

cl_int clEnqueueNDRangeKernel(cl_command_queue queue, cl_kernel kernel, cl_uint dimensions, const size_t* offset,
                              const size_t* global, const size_t* local, cl_uint waitCount, const cl_event* waitFor,
                              cl_event* event) {
  if (!state.kernels.contains(kernel)) return misuse("enqueued an unknown kernel");
  if (fails(__func__)) return kInjectedError;
  Launch launch{state.kernels[kernel].name, {global, global + dimensions}};
  // Without local sizes the list stays empty, and two launches compare equal only if both left the
  // choice to the driver or gave the same sizes.
  if (local) launch.local.assign(local, local + dimensions);
  if (const cl_int error = checkLaunch(state.kernels[kernel], launch)) return error;

  const cl_int error =
      DRIVER(clEnqueueNDRangeKernel)(queue, kernel, dimensions, offset, global, local, waitCount, waitFor, event);
  if (error != CL_SUCCESS)
    return misuse(launch.kernel + ": the driver refused it with " + std::to_string(error), error);
  // `event` is the caller's pointer and null when no event was wanted, so only events that must be
  // released are counted.
  born("events", event);
  // The name is copied before the next line moves the launch away. A launch that was refused
  // reaches neither list.
  state.launched.insert(launch.kernel);
  state.launches.push_back(std::move(launch));
  return CL_SUCCESS;
}

cl_int clReleaseKernel(cl_kernel kernel) {
  // erase gives 0 for a kernel that is not there, so a second release never reaches the driver.
  return state.kernels.erase(kernel) ? DRIVER(clReleaseKernel)(kernel) : misuse("released an unknown kernel");
}

cl_int clWaitForEvents(cl_uint count, const cl_event* events) {
  const cl_int error = DRIVER(clWaitForEvents)(count, events);  // No kernel may outlive the test's memory.
  // The failure is decided after the wait, so the work is finished even when the caller is told
  // otherwise.
  return fails(__func__) ? kInjectedError : error;
}

cl_int clReleaseEvent(cl_event event) { return died("events") | DRIVER(clReleaseEvent)(event); }

// ---- Buffers and images ----

cl_mem clCreateBuffer(cl_context context, cl_bitfield flags, size_t size, void* host, cl_int* error) {
  return createMemory(__func__, flags, host, error, [&](cl_bitfield plainFlags, void* address) {
    return DRIVER(clCreateBuffer)(context, plainFlags, size, address, error);
  });
}

cl_mem clCreateImage2D(cl_context context, cl_bitfield flags, const cl_image_format* format, size_t width,
                       size_t height, size_t rowPitch, void* host, cl_int* error) {
  return createMemory(__func__, flags, host, error, [&](cl_bitfield plainFlags, void* address) {
    return DRIVER(clCreateImage2D)(context, plainFlags, format, width, height, rowPitch, address, error);
  });
}

cl_mem clCreateImage3D(cl_context context, cl_bitfield flags, const cl_image_format* format, size_t width,
                       size_t height, size_t depth, size_t rowPitch, size_t slicePitch, void* host, cl_int* error) {
  return createMemory(__func__, flags, host, error, [&](cl_bitfield plainFlags, void* address) {
    return DRIVER(clCreateImage3D)(context, plainFlags, format, width, height, depth, rowPitch, slicePitch, address,
                                   error);
  });
}

void* clEnqueueMapBuffer(cl_command_queue queue, cl_mem object, cl_bool blocking, cl_bitfield access, size_t offset,
                         size_t size, cl_uint waitCount, const cl_event* waitFor, cl_event* event, cl_int* error) {
  return mapMemory(__func__, object, error, [&] {
    return DRIVER(clEnqueueMapBuffer)(queue, object, blocking, access, offset, size, waitCount, waitFor, event, error);
  });
}

void* clEnqueueMapImage(cl_command_queue queue, cl_mem object, cl_bool blocking, cl_bitfield access,
                        const size_t* origin, const size_t* region, size_t* rowPitch, size_t* slicePitch,
                        cl_uint waitCount, const cl_event* waitFor, cl_event* event, cl_int* error) {
  return mapMemory(__func__, object, error, [&] {
    return DRIVER(clEnqueueMapImage)(queue, object, blocking, access, origin, region, rowPitch, slicePitch, waitCount,
                                     waitFor, event, error);
  });
}

cl_int clEnqueueUnmapMemObject(cl_command_queue queue, cl_mem object, void* mapped, cl_uint waitCount,
                               const cl_event* waitFor, cl_event* event) {
  if (!state.memories.contains(object)) return misuse("unmapped an unknown object");
  if (fails(__func__)) return kInjectedError;
  Memory& memory = state.memories[object];
  // A mapping that is already undone gives an error code without a misuse, and the driver is not
  // called.
  if (memory.mappings == 0) return CL_INVALID_VALUE;
  --memory.mappings;
  return DRIVER(clEnqueueUnmapMemObject)(queue, object, mapped, waitCount, waitFor, event);
}

cl_int clEnqueueReadBuffer(cl_command_queue queue, cl_mem object, cl_bool blocking, size_t offset, size_t size,
                           void* host, cl_uint waitCount, const cl_event* waitFor, cl_event* event) {
  if (fails(__func__)) return kInjectedError;
  return DRIVER(clEnqueueReadBuffer)(queue, object, blocking, offset, size, host, waitCount, waitFor, event);
}

cl_int clEnqueueWriteBuffer(cl_command_queue queue, cl_mem object, cl_bool blocking, size_t offset, size_t size,
                            const void* host, cl_uint waitCount, const cl_event* waitFor, cl_event* event) {
  if (fails(__func__)) return kInjectedError;
  return DRIVER(clEnqueueWriteBuffer)(queue, object, blocking, offset, size, host, waitCount, waitFor, event);
}

cl_int clEnqueueReadImage(cl_command_queue queue, cl_mem object, cl_bool blocking, const size_t* origin,
                          const size_t* region, size_t rowPitch, size_t slicePitch, void* host, cl_uint waitCount,
                          const cl_event* waitFor, cl_event* event) {
  if (fails(__func__)) return kInjectedError;
  return DRIVER(clEnqueueReadImage)(queue, object, blocking, origin, region, rowPitch, slicePitch, host, waitCount,
                                    waitFor, event);
}

cl_int clEnqueueWriteImage(cl_command_queue queue, cl_mem object, cl_bool blocking, const size_t* origin,
                           const size_t* region, size_t rowPitch, size_t slicePitch, const void* host,
                           cl_uint waitCount, const cl_event* waitFor, cl_event* event) {
  if (fails(__func__)) return kInjectedError;
  return DRIVER(clEnqueueWriteImage)(queue, object, blocking, origin, region, rowPitch, slicePitch, host, waitCount,
                                     waitFor, event);
}

cl_int clReleaseMemObject(cl_mem object) {
  // Erasing first means that a kernel still holding this object is refused at its next launch.
  return state.memories.erase(object) ? DRIVER(clReleaseMemObject)(object) : misuse("released an unknown object");
}
