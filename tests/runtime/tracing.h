#pragma once

#include <cstdlib>

#include "support/log.h"

namespace orx::test {

// Switches tracing on until the end of the scope, also across mode calls, which read the property again.
class Tracing {
 public:
  Tracing() {
    setenv("ORVIX_LOG", "1", 1);
    libLogPrint = true;
  }
  ~Tracing() {
    unsetenv("ORVIX_LOG");
    libLogPrint = false;
  }
  Tracing(const Tracing&) = delete;
  Tracing& operator=(const Tracing&) = delete;
};

}  // namespace orx::test
