// The overflow policy, as a compile-time choice.
#pragma once

#include <type_traits>

#include "orvix/types.h"
#include "support/arithmetic.h"

namespace orx {

inline constexpr orxOverflowPolicy kWrap = ORVIX_OVERFLOW_WRAP;
inline constexpr orxOverflowPolicy kSaturate = ORVIX_OVERFLOW_SATURATE;

// An exact result as a To. Floats have no policy, and pass unchanged.
template <class To, orxOverflowPolicy kPolicy, class From>
constexpr To narrowUnder(From value) {
  if constexpr (kPolicy == kSaturate) return saturate<To>(value);
  return static_cast<To>(value);
}

// Calls body(policy) with the policy as an integral_constant, or refuses it.
template <class Body>
orxStatus withPolicy(orxOverflowPolicy policy, Body&& body) {
  switch (policy) {
    case kWrap: body(std::integral_constant<orxOverflowPolicy, kWrap>()); return ORVIX_SUCCESS;
    case kSaturate: body(std::integral_constant<orxOverflowPolicy, kSaturate>()); return ORVIX_SUCCESS;
  }
  return ORVIX_BAD_ARGUMENT;
}

}  // namespace orx
