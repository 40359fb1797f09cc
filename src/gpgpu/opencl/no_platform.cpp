// The libOpenCL.so of a system without OpenCL. Every call fails, first of all the one that asks for the platforms,
// so the library loads and finds no GPU.
#include <type_traits>

#include "gpgpu/opencl/opencl.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

template <class Result>
static Result failure() {
  if constexpr (std::is_pointer_v<Result>) {
    return nullptr;
  } else {
    return CL_INVALID_PLATFORM;
  }
}

#define ORX_OPENCL_FUNCTION(Result, name, ...) \
  Result name(__VA_ARGS__) { return failure<Result>(); }
#include "gpgpu/opencl/functions.inc"
