#include "support/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "orvix/runtime.h"
#include "platform/system.h"

namespace orx {

Relaxed<bool> libLogPrint{false};

namespace {

template <size_t kSize>
void writeFormatted(Priority priority, const char* tag, const char* format, va_list arguments) {
  char text[kSize] = "";
  std::vsnprintf(text, sizeof text, format, arguments);
  writeLog(priority, tag, text);
}

}  // namespace

void logLine(Priority priority, const char* tag, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  writeFormatted<kLogTextSize>(priority, tag, format, arguments);
  va_end(arguments);
}

void logLongLine(Priority priority, const char* tag, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  writeFormatted<kLongLogTextSize>(priority, tag, format, arguments);
  va_end(arguments);
}

}  // namespace orx

int32_t orxLogAssert(const char* file, int32_t line, int32_t priority, const char* format, ...) {
  // A client may pass no file or no format: the line is then written without a tag or without its text.
  if (!file) file = "";
  const char* slash = std::strrchr(file, '/');
  char tag[128];
  std::snprintf(tag, sizeof tag, "%s", slash ? slash + 1 : file);

  char text[512] = "";
  const int prefix = line != 0 ? std::snprintf(text, sizeof text, "%4d| ", line) : 0;
  int needed = 0;
  if (format) {
    va_list arguments;
    va_start(arguments, format);
    needed = std::vsnprintf(text + prefix, sizeof text - prefix, format, arguments);
    va_end(arguments);
  }

  orx::writeLog(static_cast<orx::Priority>(priority), tag, text);
  return needed;
}
