// As much of OpenCL 1.2 as the library uses, so that it builds without any OpenCL headers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/export.h"

using cl_char = int8_t;
using cl_uchar = uint8_t;
using cl_short = int16_t;
using cl_ushort = uint16_t;
using cl_int = int32_t;
using cl_uint = uint32_t;
using cl_float = float;
using cl_bool = uint32_t;
using cl_bitfield = uint64_t;

using cl_platform_id = struct ClPlatform*;
using cl_device_id = struct ClDevice*;
using cl_context = struct ClContext*;
using cl_command_queue = struct ClQueue*;
using cl_program = struct ClProgram*;
using cl_kernel = struct ClKernel*;
using cl_mem = struct ClMemory*;
using cl_event = struct ClEvent*;

using cl_context_callback = void (*)(const char*, const void*, size_t, void*);
using cl_program_callback = void (*)(cl_program, void*);

struct cl_image_format {
  cl_uint image_channel_order;
  cl_uint image_channel_data_type;
};

inline constexpr cl_bool CL_TRUE = 1;

inline constexpr cl_int CL_SUCCESS = 0;
inline constexpr cl_int CL_DEVICE_NOT_FOUND = -1;
inline constexpr cl_int CL_OUT_OF_RESOURCES = -5;
inline constexpr cl_int CL_BUILD_PROGRAM_FAILURE = -11;
inline constexpr cl_int CL_INVALID_VALUE = -30;
inline constexpr cl_int CL_INVALID_PLATFORM = -32;
inline constexpr cl_int CL_INVALID_MEM_OBJECT = -38;
inline constexpr cl_int CL_INVALID_WORK_GROUP_SIZE = -54;
inline constexpr cl_int CL_INVALID_GLOBAL_WORK_SIZE = -63;

inline constexpr cl_bitfield CL_DEVICE_TYPE_CPU = 1 << 1;
inline constexpr cl_bitfield CL_DEVICE_TYPE_GPU = 1 << 2;

inline constexpr cl_bitfield CL_MEM_READ_WRITE = 1 << 0;
inline constexpr cl_bitfield CL_MEM_WRITE_ONLY = 1 << 1;
inline constexpr cl_bitfield CL_MEM_READ_ONLY = 1 << 2;
inline constexpr cl_bitfield CL_MEM_USE_HOST_PTR = 1 << 3;
inline constexpr cl_bitfield CL_MEM_ALLOC_HOST_PTR = 1 << 4;

inline constexpr cl_bitfield CL_MAP_READ = 1 << 0;
inline constexpr cl_bitfield CL_MAP_WRITE = 1 << 1;

inline constexpr cl_uint CL_PLATFORM_VENDOR = 0x0903;
inline constexpr cl_uint CL_DEVICE_VENDOR_ID = 0x1001;
inline constexpr cl_uint CL_DEVICE_MAX_COMPUTE_UNITS = 0x1002;
inline constexpr cl_uint CL_DEVICE_MAX_WORK_GROUP_SIZE = 0x1004;
inline constexpr cl_uint CL_DEVICE_IMAGE_SUPPORT = 0x1016;
inline constexpr cl_uint CL_DEVICE_VERSION = 0x102f;
inline constexpr cl_uint CL_CONTEXT_DEVICES = 0x1081;
inline constexpr cl_uint CL_CONTEXT_PLATFORM = 0x1084;
inline constexpr cl_uint CL_KERNEL_WORK_GROUP_SIZE = 0x11b0;

enum : cl_uint {
  CL_R = 0x10b0,
  CL_A,
  CL_RG,
  CL_RA,
  CL_RGB,
  CL_RGBA,
  CL_BGRA,
  CL_ARGB,
  CL_INTENSITY,
  CL_LUMINANCE,
  CL_Rx,
  CL_RGx,
  CL_RGBx,
};

enum : cl_uint {
  CL_SNORM_INT8 = 0x10d0,
  CL_SNORM_INT16,
  CL_UNORM_INT8,
  CL_UNORM_INT16,
  CL_UNORM_SHORT_565,
  CL_UNORM_SHORT_555,
  CL_UNORM_INT_101010,
  CL_SIGNED_INT8,
  CL_SIGNED_INT16,
  CL_SIGNED_INT32,
  CL_UNSIGNED_INT8,
  CL_UNSIGNED_INT16,
  CL_UNSIGNED_INT32,
  CL_HALF_FLOAT,
  CL_FLOAT,
};

#define ORX_OPENCL_FUNCTION(Result, name, ...) ORX_EXPORT Result name(__VA_ARGS__);
#include "gpgpu/opencl/functions.inc"
#undef ORX_OPENCL_FUNCTION
