#include "platform/system.h"

#ifdef __ANDROID__
#include <android/log.h>
#include <sys/system_properties.h>
#else
// Enough to compile this file where there is no NDK.
extern "C" int __android_log_write(int priority, const char* tag, const char* text);
extern "C" int __system_property_get(const char* name, char* value);
#endif

namespace orx {

// Unformatted, so that a text longer than 1023 characters (a GPU report's) is not cut.
void writeLog(Priority priority, const char* tag, const char* text) {
  __android_log_write(static_cast<int>(priority), tag, text);
}

PropertyValue readProperty(Property property) {
  PropertyValue value{};
  __system_property_get(property == Property::kTracing ? "vendor.runtime.orvix.log" : "ro.board.platform",
                        value.data());
  value.back() = '\0';
  return value;
}

}  // namespace orx
