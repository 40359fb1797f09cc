// What a family's tests include: GoogleTest and the tools for results, refusals and column rules.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "dispatch/tables.h"
#include "support/scratch.h"
#include "tests/support/cpu_mode.h"
#include "tests/support/guarded_memory.h"
#include "tests/support/log_capture.h"
#include "tests/support/picture.h"

// A test that runs in the reference mode and again in the NEON mode. Its body may look at `column`.
#define ORX_TEST_COLUMNS(suite, name)                  \
  static void suite##name##Body(ORX_IMPL column);      \
  TEST(suite, name) {                                  \
    for (ORX_IMPL column : ::orx::test::kCpuColumns) { \
      SCOPED_TRACE(::orx::orxImplChar[column]);        \
      ::orx::test::useCpuColumn(column);               \
      suite##name##Body(column);                       \
    }                                                  \
  }                                                    \
  static void suite##name##Body([[maybe_unused]] ORX_IMPL column)

namespace orx::test {

// Whether that column runs NEON code in this build.
constexpr bool runsNeon(ORX_IMPL column) { return ORX_HAVE_NEON && column == ORX_IMPL_NEON; }

// Gives a flag, a table entry or a helper pointer another value until the end of the scope.
template <class T>
class Override {
 public:
  Override(Relaxed<T>& object, std::type_identity_t<T> value) : object_(object), original_(object) { object = value; }
  ~Override() { object_ = original_; }
  Override(const Override&) = delete;
  Override& operator=(const Override&) = delete;

 private:
  Relaxed<T>& object_;
  T original_;
};

// Refuses every scratch borrow until the end of the scope, and notes the sizes asked for (0 before the first): for
// the tests that a size near 2^32 or beyond is asked for in full, and not wrapped.
class RefusedBorrows {
 public:
  RefusedBorrows() { last_ = largest_ = 0; }
  uint64_t last() const { return last_; }
  uint64_t largest() const { return largest_; }

 private:
  static inline uint64_t last_ = 0, largest_ = 0;
  Override<void* (*)(uint64_t, uint64_t)> lender_{orxGetScratchBufferAligned_, [](uint64_t size, uint64_t) -> void* {
                                                    last_ = size;
                                                    largest_ = std::max(largest_, size);
                                                    return nullptr;
                                                  }};
};

// A pointer for calls whose body never runs. It is `offset` bytes past a page boundary.
template <class T = uint8_t>
T* fakePointer(uintptr_t offset = 0) {
  return reinterpret_cast<T*>(0x10000 + offset);
}

// What an entry point did with a call.
struct Dispatch {
  std::optional<ORX_IMPL> column;  // Where the call went; nothing when it was refused.
  Lines log;
};

// Makes a call with `chosen` as the slot's column and with bodies that only note that they were reached, so
// pointers may be fake and sizes huge. For tables of refusals and of column rules.
template <class Slot>
Dispatch dispatchOf(const std::function<void()>& call, ORX_IMPL chosen = ORX_IMPL_REFERENCE) {
  static std::optional<ORX_IMPL> reached;
  reached.reset();
  const auto standIn = []<uint32_t kColumn>(std::integral_constant<uint32_t, kColumn>) {
    using Function = typename Slot::Function;
    Function* const body = [](auto...) {
      reached = static_cast<ORX_IMPL>(kColumn);
      return typename std::function<Function>::result_type();
    };
    return Override(Slot::kId.entry(static_cast<ORX_IMPL>(kColumn)), reinterpret_cast<AnyFunction>(body));
  };
  return [&]<uint32_t... kColumns>(std::integer_sequence<uint32_t, kColumns...>) {
    const Override<AnyFunction> bodies[] = {standIn(std::integral_constant<uint32_t, kColumns>())...};
    const Override choice(Slot::kId.chosenColumn(), chosen);
    LogCapture log;
    call();
    return Dispatch{reached, log.take()};
  }(std::make_integer_sequence<uint32_t, kColumnCount>());
}

}  // namespace orx::test
