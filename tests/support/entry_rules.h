// Tables of an entry point's refusals and column rules, written as calls: ORX_CALL(Flipu8, src, ...) is a call of
// orxFlipu8, with its arguments copied. No body runs, so pointers may be fake and sizes huge.
#pragma once

#include <string>
#include <type_traits>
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

// What a call did: where it went, what it logged, and the status it returned if its entry returns one (or the
// integer, if it returns another).
struct Outcome : Dispatch {
  std::optional<orxStatus> status;
  std::optional<int64_t> value;
};

struct Invocation {
  const char* entry;
  std::function<Outcome(ORX_IMPL chosen)> run;
};

// Runs `call` with `chosen` as the slot's column.
template <class Slot, class Call>
Outcome outcomeOf(const Call& call, ORX_IMPL chosen) {
  Outcome outcome;
  static_cast<Dispatch&>(outcome) = dispatchOf<Slot>(
      [&] {
        if constexpr (std::is_same_v<decltype(call()), orxStatus>) {
          outcome.status = call();
        } else if constexpr (std::is_integral_v<decltype(call())>) {
          outcome.value = call();
        } else {
          call();
        }
      },
      chosen);
  return outcome;
}

// Whether a call stays on a DSP column: kIfWaived only with HW_constraint_checks_enable cleared.
enum StaysOnDsp { kNever, kIfWaived, kAlways };

// Where a call runs when the mode has chosen an accelerator for its slot: it stays there or is lowered to NEON.
struct ColumnRule {
  Invocation call;
  StaysOnDsp dsp;
  bool staysOnGpu;
};

// Tries each call on the DSP with its checks on, on the DSP with them waived, and on the GPU.
inline void expectColumnRules(const std::vector<ColumnRule>& rules) {
  for (const ColumnRule& rule : rules) {
    SCOPED_TRACE(testing::Message() << rule.call.entry << ", case " << &rule - rules.data());
    const auto columnOf = [&](ORX_IMPL chosen, uint32_t checks) {
      const Override flag(HW_constraint_checks_enable, checks);
      return rule.call.run(chosen).column;
    };
    const std::optional<ORX_IMPL> checked = columnOf(ORX_IMPL_CDSP, 1), waived = columnOf(ORX_IMPL_CDSP, 0);
    const StaysOnDsp dsp = checked == ORX_IMPL_CDSP ? kAlways : waived == ORX_IMPL_CDSP ? kIfWaived : kNever;
    EXPECT_EQ(checked, dsp == kAlways ? ORX_IMPL_CDSP : ORX_IMPL_NEON);
    EXPECT_EQ(waived, dsp == kNever ? ORX_IMPL_NEON : ORX_IMPL_CDSP);
    EXPECT_EQ(dsp, rule.dsp) << "the DSP keeps it: 0 never, 1 if waived, 2 always";
    for (uint32_t checks : {1, 0}) {
      EXPECT_EQ(columnOf(ORX_IMPL_GPU, checks), rule.staysOnGpu ? ORX_IMPL_GPU : ORX_IMPL_NEON) << "checks " << checks;
    }
  }
}

// A call that is refused, whichever column was chosen: no body runs, an entry that returns a status answers
// `status`, and one that returns another integer answers `value` when that is given. With a `condition` it writes one
// line, "Assertion failed @entry: ..." or "Error at entry", that ends with the condition; without one it writes
// nothing.
struct Refusal {
  Invocation call;
  std::string condition = {};
  orxStatus status = ORVIX_BAD_ARGUMENT;
  std::optional<int64_t> value = {};
};

inline void expectRefusals(const std::vector<Refusal>& refusals) {
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(testing::Message() << refusal.call.entry << ", case " << &refusal - refusals.data());
    for (ORX_IMPL chosen : {ORX_IMPL_REFERENCE, ORX_IMPL_NEON, ORX_IMPL_CDSP, ORX_IMPL_GPU}) {
      SCOPED_TRACE(orxImplChar[chosen]);
      const Outcome outcome = refusal.call.run(chosen);
      EXPECT_FALSE(outcome.column) << "the call reached its body";
      EXPECT_EQ(outcome.status.value_or(refusal.status), refusal.status);
      if (refusal.value) {
        EXPECT_EQ(outcome.value, refusal.value);
      }
      if (refusal.condition.empty()) {
        EXPECT_EQ(outcome.log, Lines{});
        continue;
      }
      ASSERT_EQ(outcome.log.size(), 1u) << testing::PrintToString(outcome.log);
      const std::string& line = outcome.log[0];
      const bool named = line.starts_with(assertionLine(refusal.call.entry, "")) ||
                         line == errorLine(std::string("Error at ") + refusal.call.entry);
      EXPECT_TRUE(named && line.ends_with(refusal.condition)) << line;
    }
  }
}

// Whether the call is taken, on the reference column.
inline bool isAccepted(const Invocation& call) { return call.run(ORX_IMPL_REFERENCE).column.has_value(); }

}  // namespace orx::test

// The Invocation of an entry point with these arguments; the second form for one that is named after its slot.
#define ORX_CALL_OF(slotName, entry, ...)                                                                             \
  (::orx::test::Invocation{#entry, [=](ORX_IMPL chosen) {                                                             \
                             return ::orx::test::outcomeOf<::orx::slot::slotName>([&] { return entry(__VA_ARGS__); }, \
                                                                                  chosen);                            \
                           }})
#define ORX_CALL(slotName, ...) ORX_CALL_OF(slotName, orx##slotName, __VA_ARGS__)
