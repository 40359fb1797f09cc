#include "support/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "orvix/runtime.h"
#include "platform/system.h"

namespace orx {

Relaxed<bool> libLogPrint{false};

void logLine(Priority priority, const char* tag, const char* format, ...) {
  char text[kLogTextSize] = "";
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  writeLog(priority, tag, text);
}

}  // namespace orx

int32_t orxLogAssert(const char* file, int32_t line, int32_t priority, const char* format, ...) {
  const char* slash = std::strrchr(file, '/');
  char tag[128];
  std::snprintf(tag, sizeof tag, "%s", slash ? slash + 1 : file);

  char text[512] = "";
  const int prefix = line != 0 ? std::snprintf(text, sizeof text, "%4d| ", line) : 0;
  va_list arguments;
  va_start(arguments, format);
  const int needed = std::vsnprintf(text + prefix, sizeof text - prefix, format, arguments);
  va_end(arguments);

  orx::writeLog(static_cast<orx::Priority>(priority), tag, text);
  return needed;
}
