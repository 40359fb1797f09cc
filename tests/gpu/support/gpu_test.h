// What a GPU test includes. Every test begins with the engine up, in the GPU-only mode, and fails if it misuses
// OpenCL or leaves an object or a cached buffer behind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gpgpu/engine/host_call.h"
#include "tests/gpu/support/layer.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample.h"

namespace orx::test {

// Brings the engine up if need be, and chooses the GPU column.
void useGpu();

// The lines with "E/: Error <code> on <source>:<line>: " or "D/: <source>:<line>: " taken off.
Lines gpuMessages(const Lines& log);

// A block of orxMemAlloc with these elements. It converts to a pointer.
template <class T = uint8_t>
class Shared {
 public:
  explicit Shared(const std::vector<T>& values)
      : size_(values.size()), data_(static_cast<T*>(orxMemAlloc(size_ * sizeof(T), 16))) {
    std::ranges::copy(values, data_);
  }
  explicit Shared(size_t size, T value = {}) : Shared(std::vector<T>(size, value)) {}
  ~Shared() { orxMemFree(data_); }
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  operator T*() const { return data_; }
  std::vector<T> values() const { return {data_, data_ + size_}; }

 private:
  size_t size_;
  T* data_;
};

// A sample call, as in tests/support/sample.h. It is run twice; onGpu() tells it which run this is, should it have
// to choose a function or a tolerance. Tolerances count when they are set in the reference run.
using GpuSample = std::function<void(Sample&)>;
bool onGpu();

// The sample on GPU buffers against the reference mode, over many sizes and strides. Enough runs must have enqueued
// kernels; the others were refused or lowered to the CPU, and must be right too.
void sweepGpu(const GpuSample& sample);

// On plain memory the sample gives the reference's result without a kernel.
void expectCpuForForeignBuffers(const GpuSample& sample);

struct Failure {
  std::string call;  // The OpenCL function, or cl::kMapBack.
  std::optional<double> result;
  Lines messages;
};

// Fails each OpenCL call of the sample in turn, and checks that nothing leaks and every buffer is mapped back.
std::vector<Failure> failEachCall(const GpuSample& sample);

// The messages of the failures, each once, in the order in which they first appear.
Lines distinctMessages(const std::vector<Failure>& failures);

// The results are those of that kind of host function. Returns the distinct messages, in order.
Lines expectStatusKind(const std::vector<Failure>& failures, gpu::StatusKind kind);

// Each sample of a slot with a wrapper goes through sweepGpu, expectCpuForForeignBuffers and failEachCall. A
// namespace-scope object of this type adjusts that for the sample of that name.
struct GpuRule {
  struct Settings {
    GpuSample instead = nullptr;    // For a sample that does not suit the GPU, or needs another tolerance.
    bool takesAnyMemory = false;    // Foreign buffers run on the GPU too.
    const char* skipped = nullptr;  // Why this sample never reaches the GPU.
  };
  GpuRule(std::string sample, Settings settings);
  static Settings of(const std::string& sample);
};

}  // namespace orx::test
