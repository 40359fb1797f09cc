// What the tests of the generated wrappers share: a fall-back that only counts, and tables of limits.
#pragma once

#include <functional>

#include "tests/dsp/on_dsp.h"

namespace orx::test {

// While it lives, column 1 of the slot only counts its calls, so that calls with fake pointers may reach it.
template <class Slot>
class CountedFallBack {
 public:
  CountedFallBack() : override_(Slot::kId.entry(ORX_IMPL_NEON), reinterpret_cast<AnyFunction>(counter())) { calls = 0; }

  static inline int calls = 0;

 private:
  template <class Result, class... Parameters>
  static auto make(Result (*)(Parameters...)) {
    return +[](Parameters...) -> Result {
      ++calls;
      if constexpr (!std::is_void_v<Result>) return Result{};
    };
  }
  static AnyFunction counter() {
    return reinterpret_cast<AnyFunction>(make(static_cast<typename Slot::Function*>(nullptr)));
  }

  Override<AnyFunction> override_;
};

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
