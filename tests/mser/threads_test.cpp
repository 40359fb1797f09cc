#include <pthread.h>

#include <thread>

#include "tests/mser/regions.h"

namespace orx::test {
namespace {

Found findInNoise() { return Arrays().list(makeMser(83, 40, kLenient), noise()); }

TEST(MserThreads, HandlesAreIndependent) {
  useCpuColumn(ORX_IMPL_REFERENCE);
  const Found expected = findInNoise();
  useCpuColumn(ORX_IMPL_NEON);
  std::array<std::jthread, 3> callers;
  for (std::jthread& caller : callers) caller = std::jthread([&] { EXPECT_EQ(findInNoise(), expected); });
}

TEST(MserThreads, TheCallerWorksAloneWhenNoThreadStarts) {
  useCpuColumn(ORX_IMPL_NEON);
  const Found expected = findInNoise();
  pthread_attr_t usual, impossible;
  pthread_getattr_default_np(&usual);
  pthread_attr_init(&impossible);
  pthread_attr_setstacksize(&impossible, size_t{1} << 60);
  ASSERT_EQ(pthread_setattr_default_np(&impossible), 0);
  EXPECT_EQ(findInNoise(), expected);
  pthread_setattr_default_np(&usual);
}

}  // namespace
}  // namespace orx::test
