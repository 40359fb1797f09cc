// Column 1 of a slot replaced by a counter, for the tests of the wrappers' fall-backs.
#pragma once

#include <type_traits>

#include "tests/support/testing.h"

namespace orx::test {

inline constexpr int kFallBackAnswer = 7;  // Neither a success nor the DSP's refusal.

template <class Slot>
class CountedFallBack {
  template <class Function>
  struct Counter;
  template <class Result, class... Parameters>
  struct Counter<Result(Parameters...)> {
    static Result answer(Parameters...) {
      ++calls;
      if constexpr (!std::is_void_v<Result>) return static_cast<Result>(kFallBackAnswer);
    }
  };

 public:
  CountedFallBack() { calls = 0; }

  static inline int calls = 0;

 private:
  Override<AnyFunction> override_{Slot::kId.entry(ORX_IMPL_NEON),
                                  reinterpret_cast<AnyFunction>(&Counter<typename Slot::Function>::answer)};
};

}  // namespace orx::test
