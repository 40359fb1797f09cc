/*
 * Runs kernels on the caller's shared buffers and keeps one status for the whole sequence. A host
 * pointer is looked up in the registry, its object is unmapped, kernels are enqueued, and finish()
 * waits, invalidates caches and maps the buffers back. Steps that start new work test the status
 * first, while the way back to the CPU ignores it, so a failure midway cannot leave a buffer
 * unmapped without an attempt to map it. The destructor repeats finish() and then gives up the
 * kernels, objects and borrowed buffers; the caller's buffers are not released.
 */
#include "gpgpu/engine/host_call.h"

#include <algorithm>

#include "gpgpu/engine/memory.h"
#include "gpgpu/engine/programs.h"
#include "gpgpu/engine/reports.h"

namespace orx::gpu {
namespace {

// kMapBackOne is not singled out here, so its failed wait gets statusOf(error) like kFirstError.
int32_t statusOfWait(StatusKind kind, cl_int error) {
  if (kind == StatusKind::kLateRaw) return error;
  return kind == StatusKind::kLateOne ? kLateFailure : statusOf(error);
}

int32_t statusOfMapBack(StatusKind kind, cl_int error) {
  // kLateOne gets the same kLateFailure by way of statusOfWait.
  return kind == StatusKind::kMapBackOne ? kLateFailure : statusOfWait(kind, error);
}

// OpenCL reads a null offset as the origin and a null local size as the driver's choice.
const size_t* sizesOrNull(const Extent& extent) { return extent.dimensions > 0 ? extent.sizes.data() : nullptr; }

}  // namespace

// finish() comes first because kernels may still be using the temporaries. After an explicit
// finish() it finds no event and no marks, and does nothing.
HostCall::~HostCall() {
  finish();
  for (cl_kernel kernel : kernels_) _gpuDestroyKernel(kernel);
  for (cl_mem object : objects_) clReleaseMemObject(object);
  for (GpuCachedBuffer& buffer : borrowed_) _gpuReleaseSingleBufferObjectFromCache(&buffer);
}

// A later failure is still logged, but it leaves the status alone. `detail` is what the report's
// "%d" shows. The result is false so that callers can return it directly.
bool HostCall::record(int32_t status, Report report, cl_int error, int32_t detail) {
  if (report.text) tzxGpuError(error, "GPU", report.text, source_, report.line, detail);
  if (ok()) status_ = status;
  return false;
}

bool HostCall::fail(int32_t status, Report report, cl_int error) { return record(status, report, error, error); }

// Success of this one call gives ok(), which is false if an earlier step has failed.
bool HostCall::check(cl_int error, Report report) {
  return error == CL_SUCCESS ? ok() : fail(statusOf(error), report, error);
}

// Null for an object that was not looked up, such as a temporary; handOver() and takeBack() then
// skip it.
HostCall::CallerBuffer* HostCall::callerBuffer(cl_mem object) {
  const auto found = std::ranges::find(buffers_, object, [](const CallerBuffer& b) { return b.entry->object; });
  return found != buffers_.end() ? found : nullptr;
}

cl_mem HostCall::lookUpOne(const void* host) {
  if (!hasRoom(buffers_)) return nullptr;
  GpuBufferEntry* entry = _gpuGetCLBuf(host);
  if (!entry) {
    fail(unregistered_);
    return nullptr;
  }
  // A buffer passed as both source and destination gets one entry, hence one unmapping and one
  // mapping back.
  if (!callerBuffer(entry->object)) buffers_.add({entry});
  return entry->object;
}

bool HostCall::handOver(std::initializer_list<cl_mem> buffers, Report report) {
  for (cl_mem object : buffers) {
    CallerBuffer* buffer = callerBuffer(object);
    if (!ok() || !buffer || buffer->unmapped) continue;
    // The mark is set only if the unmapping was enqueued, so mapBack() does not map a buffer that
    // never left the CPU.
    buffer->unmapped =
        check(clEnqueueUnmapMemObject(queue(), object, buffer->entry->host, 0, nullptr, nullptr), report);
  }
  return ok();
}

// The mapping is at the address that the caller already has.
void HostCall::mapBack(CallerBuffer& buffer, Report report) {
  // The mark is cleared before the attempt, so a mapping that fails is not tried again by the
  // destructor. The status is not tested, as this must also run after a failure.
  if (!std::exchange(buffer.unmapped, false)) return;
  cl_int error = CL_SUCCESS;
  clEnqueueMapBuffer(queue(), buffer.entry->object, CL_TRUE, CL_MAP_READ | CL_MAP_WRITE, 0, buffer.entry->size, 0,
                     nullptr, nullptr, &error);
  if (error != CL_SUCCESS) fail(statusOfMapBack(kind_, error), report, error);
}

bool HostCall::takeBack(cl_mem object, Report report) {
  // `cleaned` stays set, so finish() still invalidates the caches for this buffer.
  if (CallerBuffer* buffer = callerBuffer(object)) mapBack(*buffer, report);
  return ok();
}

int32_t HostCall::finish(Report waitReport, Report mapReport) {
  // The wait must precede the invalidation: a kernel that is still writing could make the caches
  // stale again.
  wait(waitReport);
  for (CallerBuffer& buffer : buffers_) {
    if (std::exchange(buffer.cleaned, false)) apr_pmem_cache_ops_end(&buffer.entry->ion);
  }
  for (CallerBuffer& buffer : buffers_) mapBack(buffer, mapReport);
  return status_;
}

cl_kernel HostCall::createKernel(Program program, Report report) {
  if (!hasRoom(kernels_)) return nullptr;
  // _gpuCreateKernel leaves the error untouched when the engine is down. Starting from a failure
  // keeps check() from accepting a null kernel.
  cl_int error = CL_INVALID_VALUE;
  const cl_kernel kernel = _gpuCreateKernel(static_cast<int32_t>(program), &error);
  return check(error, report) ? kernels_.add(kernel) : nullptr;
}

size_t HostCall::workGroupLimit(cl_kernel kernel, Report report) {
  // Stays 0 if the query fails or is skipped, so test it before dividing by it.
  size_t limit = 0;
  if (ok()) {
    check(clGetKernelWorkGroupInfo(kernel, bundle().device, CL_KERNEL_WORK_GROUP_SIZE, sizeof limit, &limit, nullptr),
          report);
  }
  return limit;
}

size_t HostCall::deviceWorkGroupLimit(Report report) {
  size_t limit = 0;
  if (ok()) {
    check(clGetDeviceInfo(bundle().device, CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof limit, &limit, nullptr), report);
  }
  return limit;
}

bool HostCall::setBytes(cl_kernel kernel, cl_uint index, size_t size, const void* value, Report report) {
  if (!ok()) return false;
  const cl_int error = clSetKernelArg(kernel, index, size, value);
  // Uses record() rather than fail() so that the log shows the index: if argument 3 is refused,
  // "%d" prints 3.
  return error == CL_SUCCESS || record(statusOf(error), report, error, static_cast<int32_t>(index));
}

bool HostCall::enqueue(cl_kernel kernel, const Range& range, Report report) {
  if (!ok()) return false;
  for (CallerBuffer& buffer : buffers_) {
    // The CPU's writes must reach memory before the kernel reads them. The mark spares later
    // kernels the same work and tells finish() which buffers to invalidate.
    if (buffer.unmapped && !std::exchange(buffer.cleaned, true)) apr_pmem_cache_ops_start(&buffer.entry->ion);
  }

  std::array<size_t, 3> global = range.global.sizes;
  // A global size of {0, 16} with a local size of {8, 4} becomes {8, 16, 1}. Without a local size,
  // a 0 becomes 1.
  for (size_t i = 0; i < global.size(); ++i) global[i] = std::max({global[i], range.local.sizes[i], size_t{1}});
  cl_event event = nullptr;
  if (!check(clEnqueueNDRangeKernel(queue(), kernel, range.global.dimensions, sizesOrNull(range.offset), global.data(),
                                    sizesOrNull(range.local), 0, nullptr, &event),
             report)) {
    return false;
  }
  // One event is enough: the queue runs in order, so when the last kernel is done the earlier ones
  // are too.
  if (const cl_event earlier = std::exchange(pending_, event)) clReleaseEvent(earlier);
  return true;
}

bool HostCall::wait(Report report) {
  // There is no test of the status before this, because kernels enqueued before a failure still
  // run and must be waited for.
  const cl_event event = std::exchange(pending_, nullptr);
  if (!event) return ok();
  const cl_int error = clWaitForEvents(1, &event);
  clReleaseEvent(event);
  return error == CL_SUCCESS ? ok() : fail(statusOfWait(kind_, error), report, error);
}

cl_mem HostCall::borrowBuffer(size_t bytes, Report report) {
  if (!hasRoom(borrowed_)) return nullptr;
  const GpuCachedBuffer buffer = _gpuGetBufferObjectFromCache(std::max<size_t>(bytes, 1));
  if (buffer.object) return borrowed_.add(buffer).object;
  fail(kNoMemory, report);
  return nullptr;
}

cl_mem HostCall::createBuffer(cl_bitfield flags, size_t bytes, Report report) {
  if (!ok()) return nullptr;
  cl_int error = CL_SUCCESS;
  const cl_mem buffer = clCreateBuffer(context(), flags, std::max<size_t>(bytes, 1), nullptr, &error);
  check(error, report);
  // The result of check() can be dropped: a failed creation gives null, which adopt() passes
  // through.
  return adopt(buffer);
}

// Ownership passes even when the call has already failed or the list is full: the object is then
// released at once. The caller must not release it.
cl_mem HostCall::adopt(cl_mem object) {
  if (!object) return nullptr;
  if (hasRoom(objects_)) return objects_.add(object);
  clReleaseMemObject(object);
  return nullptr;
}

bool HostCall::write(cl_mem buffer, const void* src, size_t bytes, Report report) {
  if (!ok() || bytes == 0) return ok();
  return check(clEnqueueWriteBuffer(queue(), buffer, CL_TRUE, 0, bytes, src, 0, nullptr, nullptr), report);
}

bool HostCall::read(cl_mem buffer, void* dst, size_t bytes, Report report) {
  if (!ok() || bytes == 0) return ok();
  // The read blocks and the queue is in order, so it returns the results of the kernels enqueued
  // before it.
  return check(clEnqueueReadBuffer(queue(), buffer, CL_TRUE, 0, bytes, dst, 0, nullptr, nullptr), report);
}

void* HostCall::map(cl_mem buffer, size_t bytes, cl_bitfield access, Report report) {
  if (!ok()) return nullptr;
  cl_int error = CL_SUCCESS;
  void* mapped =
      clEnqueueMapBuffer(queue(), buffer, CL_TRUE, access, 0, std::max<size_t>(bytes, 1), 0, nullptr, nullptr, &error);
  return check(error, report) ? mapped : nullptr;
}

}  // namespace orx::gpu
