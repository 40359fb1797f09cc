#include "support/numeric.h"

#include <atomic>

namespace orx {
namespace {

constinit std::atomic<int32_t> randomState = 0;

// Park and Miller's minimal standard generator. A residue of 0 is written as the modulus, which then repeats.
int32_t nextRandom(int32_t state) {
  constexpr int32_t kModulus = 2147483647;
  const auto next = static_cast<int32_t>(int64_t{state} * 16807 % kModulus);
  return next != 0 ? next : kModulus;
}

}  // namespace

float orxIsqrt(float x) { return fastInverseSqrt(x); }

float orxAtan2(float y, float x) { return fastAtan2(y, x); }

int32_t randValue(int32_t seed) {
  if (seed > 0) {
    randomState.store(seed, std::memory_order_relaxed);
    return 0;
  }
  int32_t state = randomState.load(std::memory_order_relaxed);
  int32_t next;
  do {
    next = nextRandom(state);
  } while (!randomState.compare_exchange_weak(state, next, std::memory_order_relaxed));
  return next;
}

}  // namespace orx
