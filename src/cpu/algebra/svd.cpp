#include "cpu/algebra/svd.h"

#include "catalogue/algebra.h"
#include "support/scratch.h"

namespace orx {
namespace algebra {
namespace {

// Takes the earlier rows out of row i, twice over to remove the rounding of the first pass, and normalises it.
void orthonormalise(Image<float> rows, Index i) {
  float* const row = rows.row(i);
  const Index length = rows.width;
  for (int pass = 0; pass < 2; ++pass) {
    for (Index j = 0; j < i; ++j) {
      ScalarRows::subtractMultiple(row, rows.row(j), length, ScalarRows::dot(row, rows.row(j), length));
      float magnitude = 0;
      for (Index t = 0; t < length; ++t) magnitude += std::abs(row[t]);
      ScalarRows::scale(row, length, magnitude == 0 ? 0 : 1 / magnitude);
    }
  }
  ScalarRows::scale(row, length, 1 / std::sqrt(ScalarRows::dot(row, row, length)));
}

// False also for a row that vanished, which normalising has made NaN.
bool isOrthogonalToEarlier(Image<const float> rows, Index i) {
  constexpr float kTolerance = 1e-3f;
  for (Index j = 0; j < i; ++j) {
    if (!(std::abs(ScalarRows::dot(rows.row(i), rows.row(j), rows.width)) <= kTolerance)) return false;
  }
  return true;
}

// The coordinate axis of which rows 0 .. count - 1 span the least. They are too few to span it wholly.
Index freestAxis(Image<const float> rows, Index count) {
  Index axis = 0;
  float least = INFINITY;
  for (Index t = 0; t < rows.width; ++t) {
    float spanned = 0;
    for (Index j = 0; j < count; ++j) spanned += rows(t, j) * rows(t, j);
    if (spanned < least) {
      least = spanned;
      axis = t;
    }
  }
  return axis;
}

void completeRow(Image<float> rows, Index i) {
  std::fill_n(rows.row(i), rows.width, static_cast<float>(1.0 / rows.width));
  orthonormalise(rows, i);
  if (isOrthogonalToEarlier(rows, i)) return;

  // The earlier rows span the constant vector.
  std::fill_n(rows.row(i), rows.width, 0.0f);
  rows(freestAxis(rows, i), i) = 1;
  orthonormalise(rows, i);
}

}  // namespace

void finishRows(Image<float> rows, const float* singularValues, Index count) {
  for (Index i = 0; i < count; ++i) {
    if (i < rows.height && singularValues[i] != 0) {
      ScalarRows::scale(rows.row(i), rows.width, 1 / singularValues[i]);
    } else {
      completeRow(rows, i);
    }
  }
}

void sortBySingularValue(float* singularValues, Image<float> rows, Image<float> turns) {
  for (Index i = 0; i < rows.height - 1; ++i) {
    const Index largest = std::max_element(singularValues + i, singularValues + rows.height) - singularValues;
    if (largest == i) continue;
    std::swap(singularValues[i], singularValues[largest]);
    if (!turns.data) continue;
    ScalarRows::exchange(rows.row(i), rows.row(largest), rows.width);
    ScalarRows::exchange(turns.row(i), turns.row(largest), turns.width);
  }
}

}  // namespace algebra

using namespace algebra;

int32_t orxSVDf32_v2C(const float* A, uint32_t m, uint32_t n, float* w, float* U, float* Vt, float* tmpU, float* tmpV,
                      int32_t full) {
  decompose<ScalarRows, Order::kDescending>(Image(A, n, m), w, U, Vt, tmpU, tmpV, full != 0);
  return 0;
}

void orxSVDf32C(const float* A, uint32_t m, uint32_t n, float* w, float* U, float* Vt, float* tmpU, float* tmpV) {
  orxSVDf32_v2C(A, m, n, w, U, Vt, tmpU, tmpV, 0);
}

void orxSolvef32C(const float* A, int32_t numCols, int32_t numRows, const float* b, float* x) {
  const Index columns = numCols, rows = numRows;
  const Scratch<float> U(rows * columns), w(columns), Vt(columns * columns);
  const Scratch<float> tmpU(rows * columns), tmpV(columns * columns);
  if (!U || !w || !Vt || !tmpU || !tmpV) return;
  orxSVDf32(A, numRows, numCols, w.data(), U.data(), Vt.data(), tmpU.data(), tmpV.data());

  double total = 0;
  for (float value : w.span()) total += value;
  const double negligible = total * 1.2e-6f;

  std::fill_n(x, columns, 0.0f);
  for (Index i = 0; i < columns; ++i) {
    if (std::abs(w[i]) <= negligible) continue;
    double along = 0;
    for (Index j = 0; j < rows; ++j) along += U[j * columns + i] * b[j];
    const double coefficient = 1.0 / w[i] * along;
    for (Index k = 0; k < columns; ++k) x[k] = static_cast<float>(coefficient * Vt[i * columns + k] + x[k]);
  }
}

}  // namespace orx
