#include "cpu/algebra/svd.h"

#include "catalogue/algebra.h"
#include "support/scratch.h"

namespace orx {
namespace algebra {
namespace {

// The rows that a made-up row i must be orthogonal to: those with a singular value, and the made-up ones before it.
struct FinishedRows {
  Image<float> rows;
  const float* singularValues;
  Index count;

  bool hasValue(Index j) const { return j < rows.height && singularValues[j] != 0; }
  bool constrains(Index j, Index i) const { return j != i && (j < i || hasValue(j)); }
};

// Takes the finished rows out of row i, twice over to remove the rounding of the first pass, and normalises it.
void orthonormalise(const FinishedRows& finished, Index i) {
  const Image<float> rows = finished.rows;
  float* const row = rows.row(i);
  const Index length = rows.width;
  for (int pass = 0; pass < 2; ++pass) {
    for (Index j = 0; j < finished.count; ++j) {
      if (!finished.constrains(j, i)) continue;
      ScalarRows::subtractMultiple(row, rows.row(j), length, ScalarRows::dot(row, rows.row(j), length));
      float magnitude = 0;
      for (Index t = 0; t < length; ++t) magnitude += std::abs(row[t]);
      ScalarRows::scale(row, length, magnitude == 0 ? 0 : 1 / magnitude);
    }
  }
  ScalarRows::scale(row, length, 1 / std::sqrt(ScalarRows::dot(row, row, length)));
}

// False also for a row that vanished, which normalising has made NaN.
bool isOrthogonalToFinished(const FinishedRows& finished, Index i) {
  constexpr float kTolerance = 1e-3f;
  const Image<float> rows = finished.rows;
  for (Index j = 0; j < finished.count; ++j) {
    if (!finished.constrains(j, i)) continue;
    if (!(std::abs(ScalarRows::dot(rows.row(i), rows.row(j), rows.width)) <= kTolerance)) return false;
  }
  return true;
}

// The coordinate axis of which the finished rows span the least. They are too few to span it wholly.
Index freestAxis(const FinishedRows& finished, Index i) {
  Index axis = 0;
  float least = INFINITY;
  for (Index t = 0; t < finished.rows.width; ++t) {
    float spanned = 0;
    for (Index j = 0; j < finished.count; ++j) {
      if (finished.constrains(j, i)) spanned += finished.rows(t, j) * finished.rows(t, j);
    }
    if (spanned < least) {
      least = spanned;
      axis = t;
    }
  }
  return axis;
}

void completeRow(const FinishedRows& finished, Index i) {
  const Image<float> rows = finished.rows;
  std::fill_n(rows.row(i), rows.width, static_cast<float>(1.0 / rows.width));
  orthonormalise(finished, i);
  if (isOrthogonalToFinished(finished, i)) return;

  // The finished rows span the constant vector.
  std::fill_n(rows.row(i), rows.width, 0.0f);
  rows(freestAxis(finished, i), i) = 1;
  orthonormalise(finished, i);
}

}  // namespace

// Sorted values leave the rows to be made up at the end. Unsorted ones may not, and a made-up row must also be
// orthogonal to the rows after it that have a value.
void finishRows(Image<float> rows, const float* singularValues, Index count) {
  const FinishedRows finished = {rows, singularValues, count};
  for (Index i = 0; i < count; ++i) {
    if (finished.hasValue(i)) ScalarRows::scale(rows.row(i), rows.width, 1 / singularValues[i]);
  }
  for (Index i = 0; i < count; ++i) {
    if (!finished.hasValue(i)) completeRow(finished, i);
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
