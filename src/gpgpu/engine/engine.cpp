#include "gpgpu/engine/engine.h"

#include <cstring>
#include <utility>

#include "gpgpu/engine/caches.h"
#include "gpgpu/engine/programs.h"
#include "gpgpu/engine/registry.h"
#include "gpgpu/engine/reports.h"
#include "gpgpu/engine/start_up.h"
#include "gpu/settings.h"
#include "support/scratch.h"

namespace orx {

using namespace gpu;

namespace {

constexpr const char* kSource = kStartUpSource;

// Device information of the driver's host-pointer extension.
constexpr cl_uint kExternalMemoryPaddingInfo = 0x40a0;
constexpr cl_uint kPageSizeInfo = 0x40a1;

constinit GpuClBundle theBundle{};

bool hasDevice(cl_platform_id platform, cl_bitfield type) {
  cl_uint count = 0;
  return clGetDeviceIDs(platform, type, 0, nullptr, &count) == CL_SUCCESS && count > 0;
}

// A text that an object tells about itself; null when it cannot be read.
template <class Object>
OwnedArray<char> readText(cl_int (*query)(Object, cl_uint, size_t, void*, size_t*), Object object, cl_uint what) {
  size_t size = 0;
  if (query(object, what, 0, nullptr, &size) != CL_SUCCESS) return nullptr;
  OwnedArray<char> text = zeroedArray<char>(size + 1);
  if (text && query(object, what, size, text.get(), nullptr) != CL_SUCCESS) return nullptr;
  return text;
}

bool firstGpuIsSupported(const cl_platform_id* platforms, cl_uint count) {
  for (cl_uint i = 0; i < count; ++i) {
    if (!hasDevice(platforms[i], CL_DEVICE_TYPE_GPU)) continue;
    const auto vendor = readText(clGetPlatformInfo, platforms[i], CL_PLATFORM_VENDOR);
    return vendor && std::strcmp(vendor.get(), ORX_GPU_VENDOR) == 0;
  }
  return false;
}

bool readDeviceValue(cl_uint what, cl_uint& value) {
  return clGetDeviceInfo(theBundle.device, what, sizeof value, &value, nullptr) == CL_SUCCESS;
}

bool deviceIsSupported() {
  cl_uint images = 0, vendor = 0;
  return readDeviceValue(CL_DEVICE_MAX_COMPUTE_UNITS, theBundle.computeUnits) &&
         readDeviceValue(CL_DEVICE_IMAGE_SUPPORT, images) && images != 0 &&
         readText(clGetDeviceInfo, theBundle.device, CL_DEVICE_VERSION) &&
         readDeviceValue(CL_DEVICE_VENDOR_ID, vendor) && vendor == ORX_GPU_VENDOR_ID;
}

int32_t createContext(cl_context& context, cl_platform_id platform) {
  const intptr_t properties[] = {CL_CONTEXT_PLATFORM, reinterpret_cast<intptr_t>(platform), 0};
  cl_int error = CL_SUCCESS;
  if (hasDevice(platform, CL_DEVICE_TYPE_GPU)) {
    context = clCreateContextFromType(properties, CL_DEVICE_TYPE_GPU, nullptr, nullptr, &error);
    if (error != CL_SUCCESS) ORX_GPU_ERROR(kSource, error, "Failed to create GPU context, trying CPU...");
    return error;
  }

  ORX_GPU_MESSAGE(kSource, "There is no GPU device available on the first available platform.");
  ORX_GPU_MESSAGE(kSource, "Trying to creating OpenCL context on CPU device...");
  if (!hasDevice(platform, CL_DEVICE_TYPE_CPU)) {
    ORX_GPU_ERROR(kSource, kFailure, "There is no OpenCL deveice available.");
    return kFailure;
  }
  context = clCreateContextFromType(properties, CL_DEVICE_TYPE_CPU, nullptr, nullptr, &error);
  if (error != CL_SUCCESS) {
    ORX_GPU_ERROR(kSource, error, "Failed to create an CPU context.");
    return kFailure;
  }
  ORX_GPU_MESSAGE(kSource, "Created an OpenCL CPU context.");
  return kSuccess;
}

// The steps of the start. Each leaves what it made in the bundle, also when it fails.

int32_t openContext() {
  uint32_t platformCount = 0;
  cl_int error = CL_SUCCESS;
  const OwnedArray<cl_platform_id> platforms(_gpuGetPlatform(&platformCount, &error));
  if (!platforms) {
    ORX_GPU_ERROR(kSource, kFailure, " Could not get any OpenCL platform.");
    return error != CL_SUCCESS ? statusOf(error) : kFailure;
  }

  theBundle.count = 1;
  theBundle.contexts = zeroedArray<cl_context>(theBundle.count).release();
  if (!theBundle.contexts) {
    ORX_GPU_ERROR(kSource, kFailure, "Failed to allocate memory to create context.");
    return kFailure;
  }
  _gpuGetContext(theBundle.contexts, platforms.get(), theBundle.count);
  if (context()) return kSuccess;
  ORX_GPU_ERROR(kSource, kFailure, "Failed to create context.");
  return kRefused;
}

int32_t chooseDevice() {
  uint32_t count = 0;
  const OwnedArray<cl_device_id> devices(_gpuGetDevices(context(), &count));
  if (!devices) return kRefused;
  theBundle.device = devices[0];
  return deviceIsSupported() ? kSuccess : kFailure;
}

int32_t openQueue() {
  theBundle.queues = zeroedArray<cl_command_queue>(theBundle.count).release();
  if (!theBundle.queues) {
    ORX_GPU_ERROR(kSource, kFailure, "Failed to allocate memory to create command queue.");
    return kFailure;
  }
  theBundle.queues[0] = clCreateCommandQueue(context(), theBundle.device, 0, nullptr);
  if (queue()) return kSuccess;
  ORX_GPU_ERROR(kSource, kFailure, "Failed to create commandQueue for device[0].");
  return kRefused;
}

// There is a try for each of four sets of programs. As source text serves every device, the sets are the same,
// and the table that the start has filled holds each of them: a failed try leaves it as it was.
int32_t buildPrograms(int32_t useBinaries) {
  constexpr int kSets = 4;
  int32_t status = kSuccess;
  for (int set = 0; set < kSets; ++set) {
    status = _gpuCreatProgram(&theBundle, &theBundle.device, useBinaries);
    if (status != kSuccess) continue;
    if (set > 0) ORX_GPU_MESSAGE(kSource, "Retry building programs ... OK\n");
    return kSuccess;
  }
  ORX_GPU_MESSAGE(kSource, "Programs not created for device 0");
  return statusOf(status);
}

template <class Object>
void discard(Object*& objects, int32_t count, cl_int (*release)(Object)) {
  releaseEach(objects, count, release);
  std::free(std::exchange(objects, nullptr));
}

void releaseObjects() {
  discard(theBundle.kernels, theBundle.count * kProgramCount, clReleaseKernel);
  discard(theBundle.programs, theBundle.count * kProgramCount, clReleaseProgram);
  discard(theBundle.queues, theBundle.count, clReleaseCommandQueue);
  discard(theBundle.contexts, theBundle.count, clReleaseContext);
}

}  // namespace

GpuClBundle* _gpuGetClBundle() { return &theBundle; }
uint32_t _isGpuInitialized() { return theBundle.initialised; }

cl_platform_id* _gpuGetPlatform(uint32_t* count, int32_t* error) {
  *error = clGetPlatformIDs(0, nullptr, count);
  if (*error != CL_SUCCESS) {
    ORX_GPU_ERROR(kSource, *error, "Could not detect any platform.");
    return nullptr;
  }
  if (*count == 0) {
    ORX_GPU_MESSAGE(kSource, "No OpenCL platform found!");
    return nullptr;
  }
  auto platforms = zeroedArray<cl_platform_id>(*count);
  if (!platforms) {
    ORX_GPU_ERROR(kSource, kFailure, "Failed to allocate memory for cl_platform IDs.");
    return nullptr;
  }
  *error = clGetPlatformIDs(*count, platforms.get(), nullptr);
  if (*error == CL_SUCCESS) return platforms.release();
  ORX_GPU_ERROR(kSource, *error, "Failed to get platform IDs");
  return nullptr;
}

int32_t _gpuGetContext(cl_context* contexts, const cl_platform_id* platforms, int32_t count) {
  int32_t status = kSuccess;
  for (int32_t i = 0; i < count && status == kSuccess; ++i) status = createContext(contexts[i], platforms[i]);
  return status;
}

cl_device_id* _gpuGetDevices(cl_context context, uint32_t* count) {
  size_t size = 0;
  if (const cl_int error = clGetContextInfo(context, CL_CONTEXT_DEVICES, 0, nullptr, &size)) {
    ORX_GPU_ERROR(kSource, error, "Failed call to clGetContextInfo(...,GL_CONTEXT_DEVICES,...)");
    return nullptr;
  }
  *count = static_cast<uint32_t>(size / sizeof(cl_device_id));
  auto devices = *count > 0 ? zeroedArray<cl_device_id>(*count) : nullptr;
  if (!devices) {
    ORX_GPU_ERROR(kSource, kFailure, *count > 0 ? "Out of memory." : "No devices available.");
    return nullptr;
  }
  if (const cl_int error = clGetContextInfo(context, CL_CONTEXT_DEVICES, size, devices.get(), nullptr)) {
    ORX_GPU_ERROR(kSource, error, "Failed to get device IDs");
    return nullptr;
  }
  return devices.release();
}

int32_t orxGpuCreateSystem(int32_t useBinaries) {
  if (engineUp()) return kSuccess;
  theBundle = {};
  _gpuInitPtrList();
  _gpuInitKernelNameAndBuildOpt();

  int32_t status = openContext();
  if (status == kSuccess) status = chooseDevice();
  if (status == kSuccess) status = openQueue();
  if (status == kSuccess) status = buildPrograms(useBinaries);
  if (status != kSuccess) {
    releaseObjects();
    return status;
  }

  // None of these is needed: a value that cannot be read stays 0, and a cache that cannot be made is empty.
  readDeviceValue(kExternalMemoryPaddingInfo, theBundle.externalMemoryPadding);
  readDeviceValue(kPageSizeInfo, theBundle.pageSize);
  theBundle.initialised = 1;
  _gpuInitBufferObjectCache();
  _gpuInitImageObjectCache();
  return kSuccess;
}

void orxGpuDestroySystem() {
  if (!engineUp()) return;
  theBundle.initialised = 0;
  _gpuReleaseBufferObjectCache(theBundle.bufferCache);
  _gpuReleaseImageObjectCache(theBundle.imageCache);
  _gpuDeInitPtrList();
  releaseObjects();
}

int32_t orxHasGPU() {
  cl_uint count = 0;
  if (clGetPlatformIDs(0, nullptr, &count) != CL_SUCCESS || count == 0) return 0;
  const auto platforms = zeroedArray<cl_platform_id>(count);
  if (!platforms) return 0;
  orxHeapStatsMalloc(platforms.get(), count * sizeof(cl_platform_id));
  const bool found =
      clGetPlatformIDs(count, platforms.get(), nullptr) == CL_SUCCESS && firstGpuIsSupported(platforms.get(), count);
  orxHeapStatsFree(platforms.get());
  return found;
}

int32_t orxInitGPU() { return orxGpuCreateSystem(0) == kSuccess; }
void orxCleanupGPU() { orxGpuDestroySystem(); }

}  // namespace orx
