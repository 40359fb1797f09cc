#pragma once

#include <string>

#include "tests/support/testing.h"

namespace orx::test {

// The accelerators that keep the call: "D" for the DSP, "G" for the GPU.
template <class Slot>
std::string keptBy(const std::function<void()>& call) {
  const Override checks(HW_constraint_checks_enable, 1);
  return std::string(staysOn<Slot>(ORX_IMPL_CDSP, call) ? "D" : "") + (staysOn<Slot>(ORX_IMPL_GPU, call) ? "G" : "");
}

}  // namespace orx::test
