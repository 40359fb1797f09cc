// What the tests of the generated wrappers share: a fall-back that only counts, and tables of limits.
#pragma once

#include <functional>

#include "tests/dsp/fall_back.h"
#include "tests/dsp/on_dsp.h"

namespace orx::test {

// One call of a wrapper with the limits on, and whether it should go to the DSP.
struct LimitCase {
  const char* what;
  std::function<orxStatus()> call;
  bool sent;
};

class OnDspWithLimits : public OnDsp {
 protected:
  // Each call either reaches the DSP or is declined: then it makes no remote call and answers 32768.
  void expectLimits(const std::vector<LimitCase>& cases) {
    for (const LimitCase& c : cases) {
      SCOPED_TRACE(c.what);
      orxStatus result = ORVIX_SUCCESS;
      EXPECT_EQ(!sent([&] { result = c.call(); }).empty(), c.sent);
      if (!c.sent) {
        EXPECT_EQ(result, 32768);
      }
    }
  }
};

}  // namespace orx::test
