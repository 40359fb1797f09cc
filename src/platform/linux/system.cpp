#include "platform/system.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace orx {

// Standard error has no filter of its own, so lines below error priority appear only while tracing.
void writeLog(Priority priority, const char* tag, const char* text) {
  if (priority < Priority::kError && !libLogPrint) return;
  const char letter = priority >= Priority::kError ? 'E' : priority >= Priority::kInfo ? 'I' : 'D';

  std::string_view body = text;
  if (body.ends_with('\n')) body.remove_suffix(1);

  // One write, so that the lines of two threads do not mix. Tags have at most 127 characters.
  char line[kLongLogTextSize + 136];
  const int length =
      std::snprintf(line, sizeof line, "%c/%s: %.*s\n", letter, tag, static_cast<int>(body.size()), body.data());
  if (length > 0) std::fwrite(line, 1, std::min<size_t>(length, sizeof line - 1), stderr);
}

PropertyValue readProperty(Property property) {
  PropertyValue value{};
  if (const char* text = std::getenv(property == Property::kTracing ? "ORVIX_LOG" : "ORVIX_BOARD_PLATFORM")) {
    std::string_view(text).copy(value.data(), value.size() - 1);
  }
  return value;
}

}  // namespace orx
