#include "catalogue/algebra.h"

#include "cpu/algebra/q_value.h"
#include "sirvek/algebra/exports.h"
#include "tests/support/entry_rules.h"
#include "tests/support/random.h"

namespace orx::test {
namespace {

using algebra::Q;
using Floats = std::vector<float>;

Floats noise(size_t count) {
  Random random(count);
  Floats values(count);
  for (float& value : values) value = random.between(-1.0f, 1.0f);
  return values;
}

Floats times(const Floats& a, const Floats& x) {
  Floats b(a.size() / x.size());
  for (size_t i = 0; i < a.size(); ++i) b[i / x.size()] += a[i] * x[i % x.size()];
  return b;
}

void expectNear(const Floats& actual, const Floats& expected, double tolerance = 1e-4) {
  for (size_t i = 0; i < expected.size(); ++i) ASSERT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// The factors give A back, and both sets of vectors are orthonormal.
void expectDecomposition(const Floats& a, size_t m, size_t n, const Floats& w, const Floats& u, const Floats& vt) {
  const size_t k = std::min(m, n);
  Floats product(m * n), leftGram(k * k), rightGram(k * k), identity(k * k);
  for (size_t i = 0; i < k; ++i) {
    identity[i * k + i] = 1;
    for (size_t e = 0; e < m * n; ++e) product[e] += u[e / n * k + i] * w[i] * vt[i * n + e % n];
    for (size_t j = 0; j < k; ++j) {
      for (size_t r = 0; r < m; ++r) leftGram[i * k + j] += u[r * k + i] * u[r * k + j];
      for (size_t c = 0; c < n; ++c) rightGram[i * k + j] += vt[i * n + c] * vt[j * n + c];
    }
  }
  expectNear(product, a);
  expectNear(leftGram, identity, 1e-3);
  expectNear(rightGram, identity, 1e-3);
}

ORX_TEST_COLUMNS(Solvers, SymmetricOnesReadOnlyTheirTriangle) {
  for (uint32_t n : {1, 3, 4, 7, 14}) {
    Floats a = noise(n * n), work(n), x(n);
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = 0; j <= i; ++j) a[i * n + j] = i == j ? n + 1 : a[j * n + i];
    }
    const Floats truth = noise(n), b = times(a, truth);
    Floats upper = a, lower = a;
    for (size_t e = 0; e < n * n; ++e) {
      if (e / n != e % n) (e / n > e % n ? upper : lower)[e] = NAN;
    }
    EXPECT_EQ(orxSolveCholeskyf32(upper.data(), b.data(), work.data(), n, x.data()), 1);
    expectNear(x, truth);
    x.assign(n, 0);
    EXPECT_EQ(orxSolveLDLf32(lower.data(), b.data(), work.data(), n, x.data()), 1);
    expectNear(x, truth);
  }
}

ORX_TEST_COLUMNS(Solvers, RejectWithoutWritingTheSolution) {
  const struct {
    float first, offDiagonal;
    int cholesky, ldl;
  } cases[] = {{1e6f, 0, 1, 1}, {1e9f, 0, 0, 1}, {-1, 0, 0, 1}, {0, 0, 0, 0}, {1, 2, 0, 1}, {1, NAN, 0, 1}};
  for (const auto& c : cases) {
    for (auto [solve, result] : {std::pair(&orxSolveCholeskyf32, c.cholesky), std::pair(&orxSolveLDLf32, c.ldl)}) {
      float a[] = {c.first, c.offDiagonal, 0, 0, c.offDiagonal, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
      float b[] = {1, 1, 1, 1}, work[4], x[4] = {7};
      EXPECT_EQ(solve(a, b, work, 4, x), result) << c.first << ' ' << c.offDiagonal;
      EXPECT_EQ(x[0] == 7, result == 0);
    }
  }
}

TEST(Solvers, LuPivotsAndRestoresTheRightHandSide) {
  std::vector solvers = {&orxSolveLUf32};
#if ORX_HAVE_NEON
  solvers.push_back(orxSolveLUf32V);
#endif
  for (auto solve : solvers) {
    Floats a = noise(11 * 11), x(11);
    a[0] = 0;
    const Floats truth = noise(11), given = times(a, truth);
    Floats b = given, singular = {1, 2, 2, 4};
    uint8_t pivot[11];
    EXPECT_EQ(solve(a.data(), b.data(), 11, pivot, x.data()), ORVIX_SUCCESS);
    EXPECT_EQ(solve(singular.data(), b.data(), 2, pivot, x.data()), ORVIX_FAILURE);
    expectNear(x, truth);
    EXPECT_EQ(b, given);
  }
}

ORX_TEST_COLUMNS(Solvers, LeastSquaresDropsEmptyDirections) {
  const Floats a = {1, 0, 0, 1, 0, 1, 1, 0, 2, 1, 0, 3}, b = {1, 2, 2, 4};
  Floats x(3, 7);
  orxSolvef32(a.data(), 3, 4, b.data(), x.data());
  expectNear(x, {0.9f, 0, 0.9f});
}

const std::pair<uint32_t, uint32_t> kShapes[] = {{1, 1}, {1, 3}, {4, 4}, {8, 8}, {9, 5}, {5, 7}};

// A first row and column of zeros give a singular value of 0, which the unsorted worker leaves in front.
Floats withZeroCross(uint32_t m, uint32_t n) {
  Floats a = noise(m * n);
  for (uint32_t i = 0; i < m * n; ++i) a[i] = i < n || i % n == 0 ? 0 : a[i];
  return a;
}

ORX_TEST_COLUMNS(Svd, DecomposesEveryShapeAndZeroMatrices) {
  for (auto [m, n] : kShapes) {
    for (const Floats& a : {noise(m * n), withZeroCross(m, n), Floats(m * n)}) {
      const uint32_t k = std::min(m, n);
      Floats w(k), u(m * k), vt(k * n), tmpU(m * n), tmpV(k * k);
      orxSVDf32(a.data(), m, n, w.data(), u.data(), vt.data(), tmpU.data(), tmpV.data());
      expectDecomposition(a, m, n, w, u, vt);
      EXPECT_TRUE(runsNeon(column) || std::is_sorted(w.rbegin(), w.rend()));
    }
  }
}

double valueOf(Q x) { return std::ldexp(x.mantissa, -x.exponent); }

struct QValues {
  std::vector<int32_t> m;
  std::vector<int16_t> q;

  explicit QValues(const Floats& values) {
    for (float value : values) {
      int exponent;
      m.push_back(static_cast<int32_t>(std::ldexp(std::frexp(value, &exponent), 31)));
      q.push_back(value == 0 ? 127 : 31 - exponent);
    }
  }
  Floats floats() const {
    Floats values;
    for (size_t i = 0; i < m.size(); ++i) values.push_back(valueOf({m[i], q[i]}));
    return values;
  }
};

TEST(FixedPoint, BasicOperations) {
  const auto bits = [](Q x) { return std::pair<int32_t, int>(x.mantissa, x.exponent); };
  EXPECT_EQ(std::vector({norm_l(0), norm_l(1), norm_l(-1), norm_l(-0x40000000)}), std::vector({0, 30, 31, 1}));
  EXPECT_EQ(std::vector({L_shl(1, 31), L_shl(-1, 99), L_shl(-5, -40), L_shl(5, -1)}),
            std::vector({INT32_MAX, INT32_MIN, -1, 2}));
  const Q one = algebra::kQOne;
  EXPECT_EQ(bits(one + one), std::pair(0x40000000, 29));
  EXPECT_EQ(bits(one - one), std::pair(0, 127));
  EXPECT_EQ(bits(Q(0x55555555, 30) + Q(0, 0)), bits(one));
}

// A 1 x 1 decomposition takes one square root, and its pseudo-inverse one reciprocal.
TEST(FixedPoint, RootsAndReciprocalsAreAccurate) {
  Random random;
  for (int i = 0; i < 2000; ++i) {
    const Q a(random.between(0x40000000, INT32_MAX), random.between(27, 30)), one = algebra::kQOne;
    Q w = one, u = one, v = one, x = one;
    orxSVDs32C(&a.mantissa, &a.exponent, 1, 1, &w.mantissa, &w.exponent, &u.mantissa, &u.exponent, &v.mantissa,
               &v.exponent);
    ASSERT_NEAR(valueOf(w) / valueOf(a), 1, 2e-7);
    orxSVBkSb_32s(1, 1, &a.mantissa, &a.exponent, 1, &one.mantissa, &one.exponent, 1, 0, &one.mantissa, &one.exponent,
                  1, 0, nullptr, nullptr, 1, 1, &x.mantissa, &x.exponent, 1, nullptr, nullptr);
    ASSERT_NEAR(valueOf(x) * valueOf(a), 1, 5e-8);
  }
}

TEST(FixedPoint, DecomposesAndSolves) {
  for (auto [m, n] : kShapes) {
    for (const Floats& values : {noise(m * n), Floats(m * n)}) {
      const uint32_t k = std::min(m, n);
      QValues a(values), w(noise(n)), u(noise(m * n)), vt(noise(n * n)), x(noise(n * m)), buf(noise(m));
      orxSVDs32C(a.m.data(), a.q.data(), m, n, w.m.data(), w.q.data(), u.m.data(), u.q.data(), vt.m.data(),
                 vt.q.data());
      const Floats singular = w.floats();
      expectDecomposition(values, m, n, singular, u.floats(), vt.floats());
      EXPECT_TRUE(std::is_sorted(singular.rbegin(), singular.rend()));

      const auto solve = [&, m = m, n = n](const int32_t* b, const int16_t* Qb, int32_t columns) {
        x = QValues(Floats(n * columns, 7));
        orxSVBkSb_32s(m, n, w.m.data(), w.q.data(), 1, u.m.data(), u.q.data(), k, 0, vt.m.data(), vt.q.data(), n, 1, b,
                      Qb, 1, columns, x.m.data(), x.q.data(), columns, buf.m.data(), buf.q.data());
        return x.floats();
      };
      const QValues b(times(values, noise(n)));
      const Floats solution = solve(b.m.data(), b.q.data(), 1);
      expectNear(times(values, solution), b.floats());
      expectNear(times(solve(nullptr, nullptr, m), b.floats()), solution, 1e-3);
      EXPECT_EQ(solve(b.m.data(), nullptr, m + 9).back(), 0);  // No column beyond m is read.
    }
  }
}

TEST(AlgebraEntries, RefusalsAndColumnRules) {
  float *p = fakePointer<float>(), *odd = fakePointer<float>(4);
  EXPECT_EQ(orxSolveCholeskyf32(p, p, nullptr, 2, p), -1);
  EXPECT_EQ(orxSolveLDLf32(p, nullptr, p, 2, p), 0);
  for (uint32_t n : {0, 257}) EXPECT_EQ(orxSolveLUf32(p, p, n, fakePointer(), p), ORVIX_BAD_ARGUMENT);
  const char* const condition = "A && b && x && numRows && numCols && numRows >= numCols";
  expectRefusals({
      {ORX_CALL(Solvef32, p, -1, 2, p, p), condition},
      {ORX_CALL(Solvef32, p, 0, 2, p, p), condition},
      {ORX_CALL(Solvef32, p, 3, 2, p, p), condition},
  });

  expectColumnRules({
      {ORX_CALL(SVDf32, p, 6336, 1, p, p, p, p, p), kIfWaived, true},
      {ORX_CALL(SVDf32, p, 6337, 1, p, p, p, p, odd), kAlways, false},
      {ORX_CALL(SolveLDLf32, p, odd, p, 2, p), kAlways, false},
  });
  EXPECT_EQ(dispatchOf<slot::SolveLUf32>([&] { orxSolveLUf32(p, p, 4, fakePointer(), p); }, ORX_IMPL_NEON).column,
            ORX_IMPL_REFERENCE);
}

}  // namespace
}  // namespace orx::test
