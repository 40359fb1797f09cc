// Tables of refusals and of column rules, written as calls: ORX_ON_DSP(Flipu8, src, ...) calls orxFlipu8.
// For entries that are named after their slot. No body runs, so pointers may be fake.
#pragma once

#include <initializer_list>

#include "tests/support/testing.h"

#define ORX_ON_COLUMN(chosen, name, ...) \
  ::orx::test::dispatchOf<::orx::slot::name>([] { orx##name(__VA_ARGS__); }, chosen)
#define ORX_ON_CPU(...) ORX_ON_COLUMN(ORX_IMPL_REFERENCE, __VA_ARGS__)
#define ORX_ON_DSP(...) ORX_ON_COLUMN(ORX_IMPL_CDSP, __VA_ARGS__)
#define ORX_ON_GPU(...) ORX_ON_COLUMN(ORX_IMPL_GPU, __VA_ARGS__)

namespace orx::test {

inline void expectSilentRefusals(std::initializer_list<Dispatch> cases) {
  for (const Dispatch& dispatch : cases) {
    EXPECT_TRUE(!dispatch.column && dispatch.log.empty()) << "case " << &dispatch - cases.begin();
  }
}

// Each call writes one line, which has the given ending.
inline void expectLoggedRefusals(std::initializer_list<std::pair<Dispatch, const char*>> cases) {
  for (const auto& [dispatch, ending] : cases) {
    EXPECT_FALSE(dispatch.column) << ending;
    ASSERT_EQ(dispatch.log.size(), 1u) << ending;
    EXPECT_TRUE(dispatch.log[0].ends_with(ending)) << dispatch.log[0];
  }
}

// Pairs of a call that stays on its accelerator and a close neighbour that is lowered to NEON.
inline void expectColumnLimits(std::initializer_list<std::pair<Dispatch, Dispatch>> cases) {
  for (const auto& pair : cases) {
    EXPECT_GT(pair.first.column, ORX_IMPL_NEON) << "case " << &pair - cases.begin();
    EXPECT_EQ(pair.second.column, ORX_IMPL_NEON) << "case " << &pair - cases.begin();
  }
}

}  // namespace orx::test
