// Calls of entry points as values, for tables of cases whose entries have unlike parameters.
#pragma once

#include <tuple>
#include <vector>

#include "tests/support/testing.h"

namespace orx::test {

// A fake pointer of any type, that many bytes past a page boundary.
struct At {
  uintptr_t offset;
  template <class T>
  operator T*() const {
    return fakePointer<T>(offset);
  }
};

struct Invocation {
  const char* entry;
  std::function<Dispatch(ORX_IMPL chosen)> dispatch;
};

// Whether a call stays on a DSP column: kIfWaived only with HW_constraint_checks_enable cleared.
enum StaysOnDsp { kNever, kIfWaived, kAlways };

struct ColumnRule {
  Invocation call;
  StaysOnDsp dsp;
  bool staysOnGpu;
};

inline void expectColumnRules(const std::vector<ColumnRule>& rules) {
  for (const ColumnRule& rule : rules) {
    SCOPED_TRACE(testing::Message() << rule.call.entry << ", case " << &rule - rules.data());
    for (const auto& [chosen, checks, stays] : {std::tuple(ORX_IMPL_CDSP, 1, rule.dsp == kAlways),
                                                {ORX_IMPL_CDSP, 0, rule.dsp != kNever},
                                                {ORX_IMPL_GPU, 0, rule.staysOnGpu}}) {
      const Override flag(HW_constraint_checks_enable, checks);
      EXPECT_EQ(rule.call.dispatch(chosen).column, stays ? chosen : ORX_IMPL_NEON);
    }
  }
}

}  // namespace orx::test

// The Invocation of an entry point with these arguments; the second form for one that is named after its slot.
#define ORX_CALL_OF(slotName, entry, ...)                                                                    \
  Invocation {                                                                                               \
    #entry, [&](ORX_IMPL chosen) { return dispatchOf<slot::slotName>([&] { entry(__VA_ARGS__); }, chosen); } \
  }
#define ORX_CALL(slotName, ...) ORX_CALL_OF(slotName, orx##slotName, __VA_ARGS__)
