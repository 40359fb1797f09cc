#include <numbers>
#include <utility>

#include "cpu/edges/line_segments.h"

namespace orx {
namespace {

// atan(y / x) for 0 <= y <= x, by Euler's series, whose terms at least halve.
constexpr double octantAngle(double y, double x) {
  const double ratio = y * y / (x * x + y * y);
  double sum = 0;
  double term = x * y / (x * x + y * y);
  for (int n = 1; sum + term != sum; ++n) {
    sum += term;
    term *= ratio * (2 * n) / (2 * n + 1);
  }
  return sum;
}

constexpr std::array<uint16_t, 128> angleRow(int x) {
  std::array<uint16_t, 128> row = {};
  for (int y = 1; y < 128; ++y) {
    const double angle = y <= x ? octantAngle(y, x) : std::numbers::pi / 2 - octantAngle(x, y);
    row[y] = static_cast<uint16_t>(static_cast<float>(angle) * 4096);
  }
  return row;
}

// One constant per row keeps each evaluation within the compilers' limits.
template <int kX>
constexpr auto kAngleRow = angleRow(kX);

template <int... kX>
constexpr AngleTable angleTable(std::integer_sequence<int, kX...>) {
  return {kAngleRow<kX>...};
}

}  // namespace

constinit const AngleTable atan2fInt16 = angleTable(std::make_integer_sequence<int, 128>());

}  // namespace orx
