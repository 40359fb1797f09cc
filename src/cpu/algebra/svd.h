// The singular value decomposition by one-sided Jacobi rotations. The shorter side of the matrix gives the working
// rows, which are turned in pairs until they are orthogonal. Their lengths are then the singular values, their
// directions one set of singular vectors, and the product of the rotations the other.
#pragma once

#include "cpu/algebra/rows.h"

namespace orx::algebra {

inline constexpr Index kMaxSweeps = 30;

// Scales rows 0 .. count - 1 to unit length. Those without a singular value, or with one of 0, are made up
// orthogonal to the rows that have one and to those made up before them.
void finishRows(Image<float> rows, const float* singularValues, Index count);

// Largest first. `turns` may be without data; then only the values move.
void sortBySingularValue(float* singularValues, Image<float> rows, Image<float> turns);

inline void transposeInto(Image<const float> src, float* dst) {
  for (Index y = 0; y < src.height; ++y) {
    for (Index x = 0; x < src.width; ++x) dst[x * src.height + y] = src(x, y);
  }
}

struct JacobiStep {
  Rotation rotation;
  float transfer;  // The squared length that passes from the second row to the first.
};

// The rotation that makes two rows orthogonal, from the difference of their squared lengths and their dot product.
inline JacobiStep jacobiStep(float difference, float product) {
  const float doubled = product + product;
  const float gamma = hypotenuse(doubled, difference);
  if (difference < 0) {
    const float transfer = (gamma - difference) * 0.5f;
    const float sine = std::sqrt(transfer / gamma);
    return {{doubled / (sine * gamma + sine * gamma), sine}, transfer};
  }
  const float cosine = std::sqrt((difference + gamma) / (gamma + gamma));
  const float transfer = static_cast<float>(double{doubled * doubled} * 0.5 / (difference + gamma));
  return {{cosine, doubled / (cosine * gamma + cosine * gamma)}, transfer};
}

// Visits every pair of rows once, and tells whether any was turned. `squares` follows the squared lengths: measured
// afresh if `measure` is set, otherwise updated, which is cheaper but drifts.
template <class Rows>
bool sweep(Image<float> rows, Image<float> turns, float* squares, bool measure) {
  constexpr double kOrthogonalCosine = 1.1999999287581886e-6;
  bool turned = false;
  for (Index i = 0; i < rows.height - 1; ++i) {
    for (Index j = i + 1; j < rows.height; ++j) {
      const float a = squares[i], b = squares[j];
      const float product = Rows::dot(rows.row(i), rows.row(j), rows.width);
      if (std::sqrt(double{a * b}) * kOrthogonalCosine >= std::abs(product)) continue;

      const auto [rotation, transfer] = jacobiStep(a - b, product);
      SquaredLengths lengths = {a + transfer, b - transfer};
      if (measure) {
        lengths = Rows::rotate(rows.row(i), rows.row(j), rows.width, rotation);
      } else {
        Rows::rotate(rows.row(i), rows.row(j), rows.width, rotation);
      }
      squares[i] = lengths.first;
      squares[j] = lengths.second;
      if (turns.data) Rows::rotate(turns.row(i), turns.row(j), turns.width, rotation);
      turned = true;
    }
  }
  return turned;
}

template <class Rows>
void orthogonalise(Image<float> rows, Image<float> turns, float* lengths) {
  const auto squaredLength = [&](Index i) { return Rows::dot(rows.row(i), rows.row(i), rows.width); };
  for (Index i = 0; i < rows.height; ++i) lengths[i] = squaredLength(i);
  if (turns.data) {
    fill(turns, 0);
    for (Index i = 0; i < turns.width; ++i) turns(i, i) = 1;
  }
  for (Index round = 0; round < std::min(rows.width, kMaxSweeps); ++round) {
    if (!sweep<Rows>(rows, turns, lengths, round % 2 == 0)) break;
  }
  for (Index i = 0; i < rows.height; ++i) lengths[i] = std::sqrt(squaredLength(i));
}

enum class Order { kDescending, kAsFound };

// With `full`, U and Vt are both square and tmpU holds max(m, n)^2 values. Without tmpV only `w` is computed.
template <class Rows, Order kOrder>
void decompose(Image<const float> a, float* w, float* U, float* Vt, float* tmpU, float* tmpV, bool full) {
  const bool tall = a.height >= a.width;
  const Index count = std::min(a.width, a.height), length = std::max(a.width, a.height);
  const Image rows(tmpU, length, count), turns(tmpV, count, count);
  tall ? transposeInto(a, tmpU) : copy(a, rows);

  orthogonalise<Rows>(rows, turns, w);
  if (kOrder == Order::kDescending) sortBySingularValue(w, rows, turns);
  if (!tmpV) return;

  const Image vectors(tmpU, length, full ? length : count);
  finishRows(rows, w, vectors.height);
  if (!U || !Vt) return;
  transposeInto(tall ? vectors : turns, U);
  const Image right = tall ? turns : vectors;
  std::copy_n(right.data, right.width * right.height, Vt);
}

}  // namespace orx::algebra
