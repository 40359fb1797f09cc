/*
 * Decides one pixel's new motion stamp from its mask byte and its old stamp.
 */
#pragma once

#include <cstdint>

namespace orx::tracking {

struct StampMotion {
  int32_t timestamp;
  // Held in 64 bits because the subtraction can leave the int32_t range. With now = 100 and
  // maxHistory = 30, stamp 70 stays and 69 becomes 0.
  int64_t oldestKept;

  StampMotion(int32_t now, int32_t maxHistory) : timestamp(now), oldestKept(int64_t{now} - maxHistory) {}
  int32_t scalar(uint8_t moving, int32_t stamp) const { return moving ? timestamp : stamp < oldestKept ? 0 : stamp; }
};

}  // namespace orx::tracking
