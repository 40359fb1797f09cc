/*
 * Reads the wall clock in microseconds; setting the clock moves it.
 */
#include <sys/time.h>

#include "orvix/runtime.h"

int64_t orxGetTime() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return int64_t{now.tv_sec} * 1'000'000 + now.tv_usec;
}
