#include <cstring>

#include "orvix/runtime.h"
#include "support/log.h"

void orxGetVersion(char* version, uint32_t length) {
  static constexpr char kVersion[] = "1.7.1";
  ORX_LOG_DEBUG("Orvix vendor library\n");
  if (!version) return;
  if (length < sizeof kVersion) {
    std::memset(version, 0, length);
  } else {
    std::memcpy(version, kVersion, sizeof kVersion);
  }
}
