// What differs between Android and Linux. android/ and linux/ each implement it.
#pragma once

#include <array>
#include <cstddef>

#include "support/log.h"

namespace orx {

// The longest text of a log line, with its terminator. Android's formatted log cuts there too.
inline constexpr size_t kLogTextSize = 1024;
// The longest text that writeLog writes whole: a GPU report keeps a message of 1023 characters behind its prefix.
inline constexpr size_t kLongLogTextSize = 2 * kLogTextSize;

void writeLog(Priority priority, const char* tag, const char* text);

enum class Property { kTracing, kBoardPlatform };

// Always terminated; empty when the property is not set.
using PropertyValue = std::array<char, 92>;

PropertyValue readProperty(Property property);

}  // namespace orx
