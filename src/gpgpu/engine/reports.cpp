/*
 * Turns printf-style messages from the GPU code into single log lines. The three reporting
 * functions collect their variable arguments, let oneLine format them into a fixed buffer and
 * blank the line breaks, and put their own prefix in front. No state is shared between calls.
 */
#include "gpgpu/engine/reports.h"

#include <array>
#include <cstdarg>
#include <cstdio>

#include "support/log.h"

namespace orx {
namespace {

constexpr char kTag[] = "";

// The message, cut to 1023 characters. It is written whole behind its prefix.
std::array<char, 1024> oneLine(const char* format, va_list arguments) {
  std::array<char, 1024> text{};
  std::vsnprintf(text.data(), text.size(), format, arguments);
  // A message that ends in a line break, as some callers' texts do, keeps a trailing blank
  // instead.
  spaceAllOfChar(text.data(), '\n');
  spaceAllOfChar(text.data(), '\r');
  return text;
}

}  // namespace

uint32_t spaceAllOfChar(char* text, char character) {
  uint32_t replaced = 0;
  // Null ends the loop at once, so the count is 0.
  for (; text && *text; ++text) {
    if (*text != character) continue;
    *text = ' ';
    ++replaced;
  }
  return replaced;
}

void tzxGpuError(int32_t code, const char*, const char* format, const char* file, int32_t line, ...) {
  va_list arguments;
  va_start(arguments, line);
  // The array that oneLine returns lives until the end of this full expression, so the pointer
  // into it holds throughout the call.
  logLongLine(Priority::kError, kTag, "Error %d on %s:%d: %s", code, file, line, oneLine(format, arguments).data());
  va_end(arguments);
}

void tzxGpuMessage(const char* format, const char* file, int32_t line, ...) {
  va_list arguments;
  va_start(arguments, line);
  logLongLine(Priority::kDebug, kTag, "%s:%d: %s", file, line, oneLine(format, arguments).data());
  va_end(arguments);
}

void orxGpuLibLog(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  logLongLine(Priority::kDebug, kTag, "%s: %s", __func__, oneLine(format, arguments).data());
  va_end(arguments);
}

}  // namespace orx
