/*
 * Binds the shared Cholesky, LDL and LU solvers to four-lane row operations, passed in as a type
 * whose static members do the inner loops. CholeskyRows and LuRows hide the members of VectorRows
 * that they do in another way; LDL takes VectorRows as it is. Only the Cholesky path tests the
 * scale of the diagonal before it solves.
 */
#include "cpu/algebra/solvers.h"

#include "catalogue/algebra.h"
#include "sirvek/algebra/exports.h"
#include "sirvek/algebra/rows.h"
#include "sirvek/common/reciprocal.h"

namespace orx {

using namespace algebra;

namespace {

struct CholeskyRows : VectorRows {
  // A remaining pair of products joins the two partial sums.
  static float subtractProducts(float value, const float* a, const float* b, Index count) {
    if (count < 4) return ScalarRows::subtractProducts(value, a, b, count);
    const Index whole = wholeGroups(count);
    float32x2_t sums = addNeighbours(laneProducts(a, b, count));
    // With count 7, four products come from laneProducts, elements 4 and 5 join here, and element
    // 6 is left to subtractRest.
    if (count & 2) sums += neon::load<2>(a + whole) * neon::load<2>(b + whole);
    return subtractRest(value, sums, a, b, count & ~Index{1}, count);
  }
};

struct LuRows : VectorRows {
  static void exchange(float* a, float* b, Index count) {
    neon::forEachBlockThenTail<4>(
        0, count,
        [&](Index i) {
          const float32x4_t kept = neon::load(a + i);
          neon::store(a + i, neon::load(b + i));
          neon::store(b + i, kept);
        },
        [&](Index i) { std::swap(a[i], b[i]); });
  }

  static void divide(float* row, Index count, float divisor) {
    const Index whole = wholeGroups(count);
    // The count is a multiple of four, so scale has no tail; the last count % 4 elements are
    // divided one by one.
    scale(row, whole, neon::refinedReciprocal<2>(neon::splat(divisor))[0]);
    ScalarRows::divide(row + whole, count - whole, divisor);
  }

  static float subtractProducts(float value, const float* a, const float* b, Index count) {
    // Lanes 0 and 2 are added, and 1 and 3, where addNeighbours pairs 0 with 1; the rounding can
    // differ.
    const float32x4_t sums = laneProducts(a, b, count);
    return subtractRest(value, vget_low_f32(sums) + vget_high_f32(sums), a, b, wholeGroups(count), count);
  }
};

// The scale test needs no more than the processor's 8-bit estimates.
bool isRoughlyWellScaled(Image<const float> a, float* scales) {
  for (Index i = 0; i < a.width; ++i) {
    // Written as a negation so that a NaN fails too.
    if (!(a(i, i) > 0)) return false;
    scales[i] = a(i, i);
  }
  neon::forEachBlockThenTail<4>(
      0, a.width, [&](Index i) { neon::store(scales + i, vrsqrteq_f32(neon::load(scales + i))); },
      [&](Index i) { scales[i] = inverseRoot(scales[i]); });
  return scalesAreClose(scales, a.width);
}

}  // namespace

int32_t orxSolveCholeskyf32V(float* A, const float* b, float* diag, uint32_t N, float* x) {
  if (N < 4) return orxSolveCholeskyf32C(A, b, diag, N, x);
  const Image a = squareMatrix(A, N);
  return isRoughlyWellScaled(a, diag) && solveCholesky<CholeskyRows>(a, b, diag, x);
}

int32_t orxSolveLDLf32V(float* A, const float* b, float* diag, uint32_t N, float* x) {
  return solveLdl<VectorRows>(squareMatrix(A, N), b, diag, x);
}

orxStatus orxSolveLUf32V(float* A, float* b, uint32_t N, uint8_t* pivot, float* x) {
  return solveLu<LuRows>(squareMatrix(A, N), b, pivot, x);
}

}  // namespace orx
