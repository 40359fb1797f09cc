// What differs between Android and Linux. android/ and linux/ each implement it.
#pragma once

#include <array>
#include <cstddef>

#include "support/log.h"

namespace orx {

// The longest text of a log line, with its terminator. Android's log cuts there too.
inline constexpr size_t kLogTextSize = 1024;

void writeLog(Priority priority, const char* tag, const char* text);

enum class Property { kTracing, kBoardPlatform };

// Always terminated; empty when the property is not set.
using PropertyValue = std::array<char, 92>;

PropertyValue readProperty(Property property);

}  // namespace orx
