// The GPU code's log lines. Each is one line of at most 1023 characters of message, under an empty tag.
#pragma once

#include <cstdint>

#include "support/export.h"

namespace orx {

// "Error <code> on <file>:<line>: <message>", as an error. The label is not written.
ORX_EXPORT void tzxGpuError(int32_t code, const char* label, const char* format, const char* file, int32_t line, ...);

// "<file>:<line>: <message>" and "orxGpuLibLog: <message>", as debug lines.
ORX_EXPORT void tzxGpuMessage(const char* format, const char* file, int32_t line, ...);
ORX_EXPORT void orxGpuLibLog(const char* format, ...);

// Replaces every `character` of the text, which may be null, by a blank. Returns how many there were.
ORX_EXPORT uint32_t spaceAllOfChar(char* text, char character);

}  // namespace orx

// `source` is the name by which the log knows the reporting code. Like the texts, it is part of the interface.
#define ORX_GPU_ERROR(source, code, format, ...) \
  ::orx::tzxGpuError(code, "GPU", format, source, __LINE__ __VA_OPT__(, ) __VA_ARGS__)
#define ORX_GPU_MESSAGE(source, format, ...) ::orx::tzxGpuMessage(format, source, __LINE__ __VA_OPT__(, ) __VA_ARGS__)
