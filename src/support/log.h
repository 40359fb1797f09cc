// The library's log lines.
#pragma once

#include <cstdint>

#include "support/export.h"
#include "support/relaxed.h"

namespace orx {

enum class Priority : int32_t { kDebug = 3, kInfo = 4, kError = 6 };

inline constexpr char kLibraryTag[] = "orvix_lib_log";
inline constexpr char kRuntimeTag[] = "orvix_runtime_log";

ORX_EXPORT Relaxed<bool> libLogPrint;  // Tracing is on.

// Writes one line to the platform's log, cut to 1023 characters.
[[gnu::cold, gnu::format(printf, 3, 4)]] void logLine(Priority priority, const char* tag, const char* format, ...);
// The same, cut to 2047 characters: for a line that holds a text of 1023 characters behind a prefix.
[[gnu::cold, gnu::format(printf, 3, 4)]] void logLongLine(Priority priority, const char* tag, const char* format, ...);

[[gnu::cold]] inline void logFailedCheck(const char* file, int line, const char* condition) {
  logLine(Priority::kError, kLibraryTag, "%s@%d: %s Assertion failed\n", file, line, condition);
}

}  // namespace orx

#define ORX_LOG_ERROR(...) ::orx::logLine(::orx::Priority::kError, ::orx::kLibraryTag, __VA_ARGS__)
#define ORX_LOG_INFO(...) ::orx::logLine(::orx::Priority::kInfo, ::orx::kLibraryTag, __VA_ARGS__)
#define ORX_LOG_DEBUG(...) ::orx::logLine(::orx::Priority::kDebug, ::orx::kLibraryTag, __VA_ARGS__)

// An internal check of a body. On failure it logs the place and `text`, and returns the optional last argument.
#define ORX_CHECK_AS(text, condition, ...)             \
  do {                                                 \
    if (!(condition)) [[unlikely]] {                   \
      ::orx::logFailedCheck(__FILE__, __LINE__, text); \
      return __VA_ARGS__;                              \
    }                                                  \
  } while (false)

// The same, with the condition as its own text.
#define ORX_CHECK(condition, ...) ORX_CHECK_AS(#condition, condition, __VA_ARGS__)
