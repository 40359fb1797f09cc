// The direct solvers, over the row operations of a column.
#pragma once

#include "cpu/algebra/rows.h"
#include "orvix/matching.h"

namespace orx::algebra {

inline Image<float> squareMatrix(float* elements, Index order) { return {elements, order, order}; }

// The most by which the square roots of two diagonal entries may differ in a single-precision Cholesky solve.
inline constexpr float kMaxScaleRatio = 10000;

inline bool scalesAreClose(const float* scales, Index count) {
  float least = INFINITY, most = 0;
  for (Index i = 0; i < count; ++i) {
    least = std::min(least, scales[i]);
    most = std::max(most, scales[i]);
  }
  return most <= least * kMaxScaleRatio;
}

// Whether the diagonal is positive and of one scale. `scales` receives its inverse square roots.
inline bool isWellScaled(Image<const float> a, float* scales) {
  for (Index i = 0; i < a.width; ++i) {
    if (!(a(i, i) > 0)) return false;
    scales[i] = inverseRoot(a(i, i));
  }
  return scalesAreClose(scales, a.width);
}

// value - the products of rows begin .. end - 1 of a column of `a` with the same elements of `x`.
inline float subtractColumnProducts(float value, Image<const float> a, Index column, const float* x, Index begin,
                                    Index end) {
  for (Index i = begin; i < end; ++i) value -= a(column, i) * x[i];
  return value;
}

// The Cholesky solve of a matrix that has passed the scale test.
template <class Rows>
bool solveCholesky(Image<float> a, const float* b, float* inverseDiagonal, float* x) {
  const Index n = a.width;
  for (Index k = 0; k < n; ++k) {
    float* const row = a.row(k);
    if (!(row[k] > 0)) return false;
    inverseDiagonal[k] = inverseRoot(row[k]);
    Rows::scale(row + k + 1, n - k - 1, inverseDiagonal[k]);
    for (Index i = k + 1; i < n; ++i) Rows::subtractMultiple(a.row(i) + i, row + i, n - i, row[i]);
  }
  for (Index i = 0; i < n; ++i) x[i] = subtractColumnProducts(b[i], a, i, x, 0, i) * inverseDiagonal[i];
  for (Index i = n - 1; i >= 0; --i) {
    x[i] = Rows::subtractProducts(x[i], a.row(i) + i + 1, x + i + 1, n - i - 1) * inverseDiagonal[i];
  }
  return true;
}

// The Cholesky solve of a small system in any precision, by divisions and with no scale test. It uses and
// overwrites the upper triangle of `a`, and turns the right-hand side `x` into the solution.
template <class T, int kOrder>
bool solveSmallCholesky(T (&a)[kOrder][kOrder], T (&x)[kOrder]) {
#pragma GCC unroll 8
  for (int k = 0; k < kOrder; ++k) {
    if (!(a[k][k] > 0)) return false;
    a[k][k] = std::sqrt(a[k][k]);
    x[k] /= a[k][k];
    for (int j = k + 1; j < kOrder; ++j) a[k][j] /= a[k][k];
    for (int i = k + 1; i < kOrder; ++i) {
      for (int j = i; j < kOrder; ++j) a[i][j] -= a[k][i] * a[k][j];
      x[i] -= a[k][i] * x[k];
    }
  }
  for (int k = kOrder - 1; k >= 0; --k) {
    for (int j = k + 1; j < kOrder; ++j) x[k] -= a[k][j] * x[j];
    x[k] /= a[k][k];
  }
  return true;
}

inline bool factoriseLdl(Image<float> a, float* work) {
  for (Index r = 0; r < a.width; ++r) {
    for (Index j = 0; j < r; ++j) work[j] = a(j, r) * a(j, j);
    const float pivot = work[r] = a(r, r) - orxDotProductf32(a.row(r), work, r);
    if (pivot == 0) return false;
    a(r, r) = pivot;
    const float inverse = 1 / pivot;
    for (Index i = r + 1; i < a.width; ++i) a(r, i) = inverse * (a(r, i) - orxDotProductf32(a.row(i), work, r));
  }
  return true;
}

template <class Rows>
bool solveLdl(Image<float> a, const float* b, float* work, float* x) {
  if (!factoriseLdl(a, work)) return false;
  const Index n = a.width;
  for (Index i = 0; i < n; ++i) work[i] = Rows::subtractProducts(b[i], a.row(i), work, i);
  for (Index i = 0; i < n; ++i) work[i] /= a(i, i);
  for (Index i = n - 1; i >= 0; --i) x[i] = subtractColumnProducts(work[i], a, i, x, i + 1, n);
  return true;
}

// Crout's form: the pivots stay on the diagonal of L.
template <class Rows>
bool factoriseLu(Image<float> a, uint8_t* pivot) {
  const Index n = a.width;
  for (Index k = 0; k < n; ++k) {
    Index largest = k;
    for (Index i = k + 1; i < n; ++i) {
      if (std::abs(a(k, i)) > std::abs(a(k, largest))) largest = i;
    }
    pivot[k] = static_cast<uint8_t>(largest);
    if (largest != k) Rows::exchange(a.row(k), a.row(largest), n);
    if (a(k, k) == 0) return false;

    float* const rest = a.row(k) + k + 1;
    Rows::divide(rest, n - k - 1, a(k, k));
    for (Index i = k + 1; i < n; ++i) Rows::subtractMultiple(a.row(i) + k + 1, rest, n - k - 1, a(k, i));
  }
  return true;
}

template <class Rows>
orxStatus solveLu(Image<float> a, float* b, uint8_t* pivot, float* x) {
  if (!factoriseLu<Rows>(a, pivot)) return ORVIX_FAILURE;
  const Index n = a.width;
  for (Index i = 0; i < n; ++i) {
    std::swap(b[i], b[pivot[i]]);
    x[i] = Rows::subtractProducts(b[i], a.row(i), x, i) / a(i, i);
  }
  for (Index i = n - 1; i >= 0; --i) {
    std::swap(b[i], b[pivot[i]]);
    x[i] = Rows::subtractProducts(x[i], a.row(i) + i + 1, x + i + 1, n - i - 1);
  }
  return ORVIX_SUCCESS;
}

}  // namespace orx::algebra
