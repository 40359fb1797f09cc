// The one-sided Jacobi decomposition of svd.h on Q values, and the back-substitution that goes with it.
#include "cpu/algebra/q_value.h"
#include "cpu/algebra/svd.h"
#include "orvix/algebra.h"
#include "support/log.h"
#include "support/realigned_scratch.h"

namespace orx::algebra {
namespace {

using Row = QArray<int32_t>;
using Matrix = QMatrix<int32_t>;
using ConstRow = QArray<const int32_t>;
using ConstMatrix = QMatrix<const int32_t>;

// A Q is its mantissa times two to the power of minus its exponent: 0x5087D800 / 2^50 is 1.2e-6.
// The back-substitution scales this by the sum of the singular values.
constexpr Q kNegligible = {0x5087D800, 50};         // 1.2e-6
// The square of the value above, so that sweep can compare squares without taking a root.
constexpr Q kNegligibleSquared = {0x32AA5DEF, 69};  // 1.44e-12

template <class Source>
void copyMatrix(Source src, Matrix dst, Index rows, Index columns) {
  for (Index i = 0; i < rows; ++i) {
    for (Index j = 0; j < columns; ++j) dst.row(i).set(j, src.row(i)[j]);
  }
}

// Returns kQZero for a length of 0.
Q dot(Row a, Row b, Index length) {
  Q sum = kQZero;
  for (Index l = 0; l < length; ++l) sum = sum + a[l] * b[l];
  return sum;
}

// Takes one reciprocal for the whole row and multiplies by it, normalising each result.
void divide(Row row, Index length, Q divisor) {
  const Q factor = reciprocal(divisor);
  for (Index l = 0; l < length; ++l) row.set(l, normalised(row[l] * factor));
}

// Swaps both arrays as contiguous ranges, so it suits only rows whose elements lie side by side
// and that do not overlap.
void exchange(Row a, Row b, Index length) {
  std::swap_ranges(a.mantissas, a.mantissas + length, b.mantissas);
  std::swap_ranges(a.exponents, a.exponents + length, b.exponents);
}

// Factors out the longer side, so the ratio is at most 1 and the root is taken of a value from 1
// to 2. For 3 and 4: the ratio is 0.75, the root of 1.5625 is 1.25, and 1.25 * 4 = 5.
Q hypotenuseOf(Q a, Q b) {
  // The smaller exponent is the coarser scale, in which both mantissas can be compared directly.
  const int16_t scale = std::min(a.exponent, b.exponent);
  const auto [smaller, larger] = std::minmax({magnitude(a).at(scale), magnitude(b).at(scale)});
  const Q longer = normalised({larger, scale});
  const Q ratio = normalised(normalised({smaller, scale}) * reciprocal(longer));
  return squareRoot(kQOne + ratio * ratio) * longer;
}

struct FixedStep {
  Q cosine, sine;
  Q transfer;  // The squared length that passes from the second row to the first.

  void rotate(Row a, Row b, Index length) const {
    for (Index l = 0; l < length; ++l) {
      // Both old values are read first, because the second result needs x after a has been
      // overwritten.
      const Q x = a[l], y = b[l];
      a.set(l, x * cosine + y * sine);
      b.set(l, y * cosine - x * sine);
    }
  }
};

// The rotation that makes two rows orthogonal, from their squared lengths and their dot product.
FixedStep fixedStep(Q first, Q second, Q product) {
  const int16_t scale = std::min(first.exponent, second.exponent);
  // Subtracts in 64 bits and clamps, since the difference of two 32-bit mantissas may not fit in
  // 32.
  const Q difference(saturate<int32_t>(int64_t{first.at(scale)} - second.at(scale)), scale);
  const Q doubled = product.doubled();
  const Q gamma = hypotenuseOf(doubled, difference);
  // Sine times cosine equals product / gamma, so either one follows from the other without a
  // second root.
  const auto partnerOf = [&](Q known) { return reciprocal((gamma * known).doubled()) * doubled; };

  // Each branch first finds the larger of sine and cosine, from a sum whose terms do not cancel.
  // Squared lengths 1 and 4 with product 2 give difference -3, gamma 5 and transfer 4, so the
  // lengths become 5 and 0.
  if (difference.mantissa < 0) {
    Q transfer = gamma - difference;
    transfer.mantissa >>= 1;
    const Q sine = squareRoot(transfer * reciprocal(gamma));
    return {partnerOf(sine), sine, transfer};
  }
  const Q sum = gamma + difference;
  const Q cosine = squareRoot((sum * reciprocal(gamma)).halved());
  // Equals (gamma - difference) / 2, written without subtracting two nearly equal numbers. For
  // squared lengths 4 and 1 with product 2, it is 16 / 8 / 2 = 1.
  return {cosine, partnerOf(cosine), (normalised(doubled * doubled) * reciprocal(sum)).halved()};
}

// For normalised values that are not negative.
bool isLarger(Q a, Q b) {
  // Zeros go first because their exponent says nothing about size. Otherwise a smaller exponent
  // means a larger value.
  if (a.isZero() || b.isZero()) return !a.isZero();
  return a.exponent != b.exponent ? a.exponent < b.exponent : a.mantissa > b.mantissa;
}

// Rotates pairs of rows until all are orthogonal and applies the same rotations to turns, which
// starts as the identity. The members are views, so const methods still write through them. It
// expects count <= length.
struct FixedJacobi {
  Matrix rows;   // count x length
  Matrix turns;  // count x count
  Row values;    // The squared lengths of the rows, and in the end the singular values.
  Index count, length;

  void run() const {
    for (Index i = 0; i < count; ++i) {
      values.set(i, squaredLength(i));
      turns.row(i).fill(count, kQZero);
      turns.row(i).set(i, kQOne);
    }
    // Even rounds measure the squared lengths afresh, odd ones only adjust them by the transfer.
    // The loop ends early once a round turns nothing.
    for (Index round = 0; round < std::min(length, kMaxSweeps); ++round) {
      if (!sweep(round % 2 == 0)) break;
    }
    // Recomputed from the rows to shed the error that the adjustments gathered. Sorting then puts
    // zeros last, so complete(i) finds the rows before it finished.
    for (Index i = 0; i < count; ++i) values.set(i, squareRoot(squaredLength(i)));
    sort();
    for (Index i = 0; i < count; ++i) values[i].isZero() ? complete(i) : divide(rows.row(i), length, values[i]);
  }

  Q squaredLength(Index i) const { return dot(rows.row(i), rows.row(i), length); }

  // Visits every pair once, for three rows (0,1), (0,2), (1,2), and tells whether any was rotated.
  bool sweep(bool measure) const {
    bool turned = false;
    for (Index i = 0; i < count - 1; ++i) {
      for (Index j = i + 1; j < count; ++j) {
        const Q product = dot(rows.row(i), rows.row(j), length);
        // Skips pairs whose cosine is at most 1.2e-6 in magnitude. A zero row gives zero on both
        // sides and is skipped too.
        if (normalised(product * product) <= normalised(values[i] * values[j]) * kNegligibleSquared) continue;
        const FixedStep step = fixedStep(values[i], values[j], product);
        step.rotate(rows.row(i), rows.row(j), length);
        step.rotate(turns.row(i), turns.row(j), count);
        values.set(i, measure ? squaredLength(i) : values[i] + step.transfer);
        values.set(j, measure ? squaredLength(j) : values[j] - step.transfer);
        turned = true;
      }
    }
    return turned;
  }

  // Selection sort, largest first. Values, rows and turns move together, so index i keeps meaning
  // one singular triple.
  void sort() const {
    for (Index i = 0; i < count - 1; ++i) {
      Index largest = i;
      for (Index j = i + 1; j < count; ++j) {
        if (isLarger(values[j], values[largest])) largest = j;
      }
      if (largest == i) continue;
      orxSwap_fixed32(values.mantissas + i, values.exponents + i, values.mantissas + largest,
                      values.exponents + largest);
      exchange(rows.row(i), rows.row(largest), length);
      exchange(turns.row(i), turns.row(largest), count);
    }
  }

  // Makes row i a unit vector orthogonal to the earlier rows. False if they span it, so that only rounding is left.
  bool orthonormalise(Index i) const {
    const Row row = rows.row(i);
    // A second pass removes what rounding left along the earlier rows after the first.
    for (int pass = 0; pass < 2; ++pass) {
      for (Index j = 0; j < i; ++j) {
        const Q along = normalised(dot(row, rows.row(j), length));
        Q total = kQZero;
        for (Index l = 0; l < length; ++l) {
          row.set(l, row[l] - rows.row(j)[l] * along);
          total = total + magnitude(row[l]);
        }
        if (total.isZero()) return false;
        // Dividing by the sum of magnitudes keeps the remainder from shrinking out of precision as
        // components are removed.
        divide(row, length, total);
      }
    }
    const Q norm = squareRoot(squaredLength(i));
    divide(row, length, norm);

    constexpr Q kTolerance = {0x40000000, 40};  // 2^-10
    // Checks the result against every earlier row, since a remainder made of rounding error can
    // point anywhere.
    for (Index j = 0; j < i; ++j) {
      if (!(magnitude(dot(row, rows.row(j), length)) <= kTolerance)) return false;
    }
    return !norm.isZero();
  }

  // Makes up the vector of a zero singular value: from a constant row, or failing that from a coordinate axis.
  void complete(Index i) const {
    // The size of the constant hardly matters, as orthonormalise scales the row to unit length.
    rows.row(i).fill(length, {0x55555555, norm_l(static_cast<int32_t>(length))});
    // The test runs before the bound, so the row set from the last axis is still orthonormalised.
    for (Index axis = 0; !orthonormalise(i) && axis < length; ++axis) {
      rows.row(i).fill(length, kQExactZero);
      rows.row(i).set(axis, kQOne);
    }
  }
};

void addMultiple(Row dst, auto src, Index length, Q factor) {
  for (Index j = 0; j < length; ++j) dst.set(j, dst[j] + normalised(src[j] * factor));
}

// Makes row(i) the i-th vector either way, by transposing the view when the vectors are stored as
// columns.
ConstMatrix singularVectors(const int32_t* mantissas, const int16_t* exponents, Index stride, bool areRows) {
  const ConstMatrix matrix = {{mantissas, exponents}, stride};
  return areRows ? matrix : matrix.transposed();
}

}  // namespace
}  // namespace orx::algebra

using namespace orx;
using namespace orx::algebra;

void orxSVDs32C(const int32_t* A, const int16_t* Qa, uint32_t m, uint32_t n, int32_t* w, int16_t* Qw, int32_t* U,
                int16_t* Qu, int32_t* Vt, int16_t* Qvt) {
  ORX_CHECK_AS(
      "(A!=__null) && (Qa!=__null) && (m > 0) && (n > 0) && (w!=__null) && (Qw!=__null) && (U!=__null) && "
      "(Qu!=__null) && (Vt!=__null) && (Qvt!=__null)",
      A && Qa && m && n && w && Qw && U && Qu && Vt && Qvt);
  // The shorter side gives the rows to rotate, so there are never more rows than elements in one.
  const Index count = std::min(m, n), length = std::max(m, n);
  // Room for count x length rows and count x count turns. For 4 x 3 that is 7 * 3 = 21 elements,
  // taking 21 words of mantissas and 11 of paired 16-bit exponents.
  const uint64_t elements = sizeProduct(count + length, count);
  // Keeps the addition of half as much again below from wrapping in 64 bits.
  if (elements > INT64_MAX) return;
  const RealignedScratch<int32_t> scratch(elements + (elements + 1) / 2);  // All mantissas, then all exponents.
  if (!scratch) return;

  const Matrix rows = {{scratch.data(), reinterpret_cast<int16_t*>(scratch.data() + elements)}, length};
  // Starts where the last row ends, in the mantissas and the exponents alike.
  const Matrix turns = {rows.row(count), count};
  const ConstMatrix a = {{A, Qa}, n};
  const Matrix left = {{U, Qu}, count}, right = {{Vt, Qvt}, n};
  const Row values = {w, Qw};
  // All outputs are cleared first: with m < n only m values and m rows of Vt are written later,
  // and the rest stay zero.
  values.fill(n, {0, 0});
  left.first.fill(Index{m} * n, {0, 0});
  right.first.fill(Index{n} * n, {0, 0});

  const bool tall = m >= n;
  // A tall matrix is transposed, so its columns become the rows to rotate.
  copyMatrix(tall ? a.transposed() : a, rows, count, length);
  FixedJacobi{rows, turns, values, count, length}.run();
  // For a tall matrix the rotated rows are the left vectors and turns the right ones, otherwise
  // the reverse. U takes its vectors as columns, Vt as rows.
  copyMatrix(tall ? rows : turns, left.transposed(), count, m);
  copyMatrix(tall ? turns : rows, right, count, n);
}

void orxSVBkSb_32s(int32_t m, int32_t n, const int32_t* w, const int16_t* Qw, int32_t wStep, const int32_t* u,
                   const int16_t* Qu, int32_t uStride, int32_t uRows, const int32_t* v, const int16_t* Qv,
                   int32_t vStride, int32_t vRows, const int32_t* b, const int16_t* Qb, int32_t bStride, int32_t bCols,
                   int32_t* x, int16_t* Qx, int32_t xStride, int32_t* buf, int16_t* Qbuf) {
  if (!b) bCols = m;
  if (bCols < 1) return;
  const ConstRow values = {w, Qw, wStep};
  const ConstMatrix left = singularVectors(u, Qu, uStride, uRows), right = singularVectors(v, Qv, vStride, vRows);
  const ConstMatrix sides = {{b, Qb}, bStride};
  const Matrix solution = {{x, Qx}, xStride};
  // Cleared because each singular value adds its share to the solution.
  for (Index l = 0; l < n; ++l) solution.row(l).fill(bCols, kQZero);

  const Index count = std::min(m, n);
  Q total = kQZero;
  for (Index i = 0; i < count; ++i) total = total + values[i];
  // Relative to the sum of the values: a sum of 10 gives 1.2e-5.
  const Q threshold = normalised(total * kNegligible);

  // Without right-hand sides, the m x m identity stands in for them. A single side needs no work row of the caller's.
  const bool hasSides = b && Qb;
  const Index columns = hasSides ? bCols : std::min(bCols, m);
  Q single = kQZero;
  // With one column the local Q serves as the work row and buf is not used. Otherwise buf and Qbuf
  // must hold one entry for each column.
  const Row work = bCols == 1 ? Row{&single.mantissa, &single.exponent} : Row{buf, Qbuf};

  for (Index i = 0; i < count; ++i) {
    // Dropping negligible values avoids dividing by almost nothing. If all are zero, so is the
    // threshold, and the solution stays zero.
    if (magnitude(values[i]) <= threshold) continue;
    if (hasSides) {
      work.fill(columns, kQZero);
      // Accumulates the i-th left vector times the right-hand sides, one row of b at a time.
      for (Index l = 0; l < m; ++l) addMultiple(work, sides.row(l), columns, left.row(i)[l]);
    } else {
      // Multiplying by the identity leaves the left vector itself, so it is simply copied.
      for (Index j = 0; j < columns; ++j) work.set(j, left.row(i)[j]);
    }
    divide(work, columns, values[i]);
    // Adds the right vector times the scaled work row, so the sum over i is V * W^-1 * U^T * b.
    for (Index l = 0; l < n; ++l) addMultiple(solution.row(l), work, columns, right.row(i)[l]);
  }
}
