/*
 * Creates and builds the OpenCL programs for the contexts of a bundle and makes kernels from them
 * by index. _gpuInitKernelNameAndBuildOpt must run first: it copies the static table into the
 * global arrays that the later steps read. _gpuCreatProgram creates all programs before it builds
 * the first, and the bundle receives them only if everything succeeds. Separate helpers turn
 * option masks into strings and load a kernel file from disk.
 */
#include "gpgpu/engine/programs.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "gpgpu/engine/reports.h"
#include "gpgpu/engine/start_up.h"

namespace orx {

using namespace gpu;

// These four arrays share one index, which is also the numeric value of Program.
char kernelName[kProgramCount][1024];
uint32_t kernelBuildOpt[kProgramCount];
const char* kernelBuffer[kProgramCount];
uint64_t kernelLength[kProgramCount];

// Bit n of a mask selects entry n + 1; entry 0 belongs to no bit. The leading spaces let the
// options be joined without a separator.
const char* const gpuBuildOptions[11] = {
    nullptr,
    " -cl-fast-relaxed-math",
    " -cl-fast-relaxed-math -D USETEXTURE",
    " -cl-single-precision-constant",
    " -cl-denorms-are-zero",
    " -cl-opt-disable",
    " -cl-strict-aliasing",
    " -cl-mad-enable",
    " -cl-no-signed-zeros",
    " -cl-unsafe-math-optimizations",
    " -cl-finite-math-only",
};

namespace {

constexpr const char* kSource = kStartUpSource;

// The included list must follow the order of Program and fill all kProgramCount places: a missing
// one would leave null pointers, on which strlen fails.
constexpr struct {
  const char* name;
  uint32_t optionMask;
  const char* text;
} kPrograms[kProgramCount] = {
#include "gpu/program_texts.inc"
};

template <class Action>
void forEachOption(uint32_t mask, Action action) {
  for (size_t bit = 0; bit + 1 < std::size(gpuBuildOptions); ++bit) {
    // Mask 5 has bits 0 and 2 set and so visits entries 1 and 3. Bits from 10 upwards are ignored.
    if (mask >> bit & 1) action(gpuBuildOptions[bit + 1]);
  }
}

int32_t createProgram(cl_program& program, int entry, cl_context context, cl_device_id device, bool isBinary) {
  const char* text = kernelBuffer[entry];
  if (!text) {
    ORX_GPU_ERROR(kSource, 0, "Error in create kernel with empty content:");
    return kRefused;
  }
  cl_int error = CL_SUCCESS;
  if (isBinary) {
    // A binary needs its length. Source is passed without one, so OpenCL reads it up to the
    // terminating zero.
    const size_t length = kernelLength[entry];
    const auto* binary = reinterpret_cast<const unsigned char*>(text);
    program = clCreateProgramWithBinary(context, 1, &device, &length, &binary, nullptr, &error);
  } else {
    program = clCreateProgramWithSource(context, 1, &text, nullptr, &error);
  }
  if (program) return kSuccess;
  ORX_GPU_MESSAGE(kSource, "Return code %d in creating kernel %s:", error, kernelName[entry]);
  // Without a program the result must not be success, even if the driver reported no error.
  return error != CL_SUCCESS ? error : kRefused;
}

cl_int buildProgram(cl_program program, cl_device_id device, uint32_t mask) {
  char options[256];  // All ten together take 230.
  _gpuGetBuildOptionStr(mask, options, sizeof options);
  return clBuildProgram(program, 1, &device, mask != 0 ? options : nullptr, nullptr, nullptr);
}

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void _gpuInitKernelNameAndBuildOpt() {
  for (int k = 0; k < kProgramCount; ++k) {
    std::snprintf(kernelName[k], sizeof kernelName[k], "%s", kPrograms[k].name);
    kernelBuildOpt[k] = kPrograms[k].optionMask;
    kernelBuffer[k] = kPrograms[k].text;
    kernelLength[k] = std::strlen(kPrograms[k].text);
  }
}

int32_t _gpuGetBuildOptionLen(uint32_t mask) {
  // Starts at 1 for the terminating zero, or at 0 for an empty mask. Mask 1 gives 1 + 22 = 23.
  size_t size = mask != 0;
  forEachOption(mask, [&](const char* option) { size += std::strlen(option); });
  return static_cast<int32_t>(size);
}

int32_t _gpuGetBuildOptionStr(uint32_t mask, char* options, int32_t size) {
  if (!options || size < 1) return kSuccess;
  options[0] = '\0';
  // strncat's limit excludes the terminating zero, hence the - 1. With a size of 10 and 6
  // characters written, 3 more fit; the rest is cut off.
  forEachOption(mask, [&](const char* option) { std::strncat(options, option, size - 1 - std::strlen(options)); });
  return kSuccess;
}

int32_t _gpuCreatProgram(GpuClBundle* bundle, const cl_device_id*, int32_t useBinaries) {
  if (!bundle) return kNoBundle;
  const int32_t contexts = bundle->count, total = contexts * kProgramCount;
  // Zeroed, so that after a failure midway the slots not yet reached are null when the whole array
  // is released.
  auto programs = zeroedArray<cl_program>(total);
  auto kernels = zeroedArray<cl_kernel>(total);
  if (!programs || !kernels) {
    ORX_GPU_ERROR(kSource, kFailure, "Failed to allocate memory to create %s.", programs ? "kernel" : "program");
    return kNoMemory;
  }

  int32_t status = kSuccess;
  for (int32_t i = 0; i < total && status == kSuccess; ++i) {
    // Programs of one entry lie side by side, one for each context. With 2 contexts, i = 5 is
    // entry 2 in context 1.
    status = createProgram(programs[i], i / contexts, bundle->contexts[i % contexts], bundle->device, useBinaries != 0);
  }
  for (int32_t i = 0; i < total && status == kSuccess; ++i) {
    status = buildProgram(programs[i], bundle->device, kernelBuildOpt[i / contexts]);
  }
  if (status != kSuccess) {
    // This releases the programs; the two arrays are freed by their owners on return.
    _gpuReleaseProgram(programs.get(), total);
    return status;
  }
  // From here the bundle owns both arrays. No kernel has been created yet, so that array holds
  // only nulls.
  bundle->programs = programs.release();
  bundle->kernels = kernels.release();
  return kSuccess;
}

void _gpuReleaseProgram(cl_program* programs, int32_t count) { releaseEach(programs, count, clReleaseProgram); }

cl_kernel _gpuCreateKernel(int32_t index, int32_t* error) {
  // `error` is not written on this path, so a caller that relies on it must preset it to a
  // failure.
  if (!engineUp()) return nullptr;
  // Each call makes a new kernel, which the caller gives back through _gpuDestroyKernel.
  if (index >= 0 && index < kProgramCount) return clCreateKernel(bundle().programs[index], kernelName[index], error);
  if (error) *error = CL_INVALID_VALUE;
  return nullptr;
}

int32_t _gpuDestroyKernel(cl_kernel kernel) { return clReleaseKernel(kernel); }

GpuKernelFile _gpuLoadKernelFile(int32_t binary, const char* name) {
  char path[1024];
  const int length = std::snprintf(path, sizeof path, "/system/vendor/kernel/%s%s", name, binary ? ".o" : ".cl");
  // snprintf returns the length it needed, so 1024 or more means the path was cut off.
  if (length < 0 || length >= std::ssize(path)) return {};

  const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path, "rb"));
  // A file that cannot be opened or sought gives -1, the same as a failed ftell.
  const long end = file && std::fseek(file.get(), 0, SEEK_END) == 0 ? std::ftell(file.get()) : -1;
  if (end < 0) return {};
  std::rewind(file.get());
  const auto size = static_cast<size_t>(end);
  // The extra zero byte ends the contents like a string; the returned size does not count it.
  auto contents = zeroedArray<char>(size + 1);
  if (!contents || std::fread(contents.get(), 1, size, file.get()) != size) return {};
  // The caller takes over the contents. A short read has already returned an empty result.
  return {contents.release(), size};
}

}  // namespace orx
