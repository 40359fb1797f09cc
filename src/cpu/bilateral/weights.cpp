#include "cpu/bilateral/weights.h"

namespace orx {
namespace {

using namespace bilateral;

// For -14 < x <= 0. The series is that of exp(-x), whose terms are all positive and so do not cancel.
constexpr float expToSixDecimals(double x) {
  double sum = 1, term = 1;
  for (int n = 1; n < 64; ++n) sum += term *= -x / n;
  return static_cast<float>(static_cast<int>(1e6 / sum + 0.5) / 1e6);
}

template <int kRadius>
constexpr SpaceWeights<kRadius> spaceTable() {
  return spaceWeightsFor<kRadius>(double{kTableSigmaSpace<kRadius>}, expToSixDecimals);
}

}  // namespace

constinit const ColorWeights colorWeight = colorWeightsFor(double{kTableSigmaColor}, expToSixDecimals);
constinit const SpaceWeights<2> spaceWeight55 = spaceTable<2>();
constinit const SpaceWeights<3> spaceWeight77 = spaceTable<3>();
constinit const SpaceWeights<4> spaceWeight99 = spaceTable<4>();

}  // namespace orx
