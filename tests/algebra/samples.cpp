/*
 * Feeds the linear solvers with random systems that they can solve, and gives the SVD random
 * matrices of several shapes. Each sample draws its sizes first, then builds inputs and outputs to
 * match, and hands the entry with its arguments to s.call in the entry's own parameter order. The
 * helpers keep the matrices well conditioned and give the float results one shared tolerance.
 */
#include "catalogue/algebra.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

constexpr char kLaneSums[] = "sums are formed in four lanes";

uint32_t order(Sample& s) { return s.between<uint32_t>(1, 21, 32); }

// Both triangles are diagonally dominant, so that every solver succeeds.
Buffer<float> dominantMatrix(Sample& s, uint32_t n) {
  const auto a = s.inputOutput<float>(n * n).within(-1, 1).tolerate({1e-4}, kLaneSums);
  // For n = 3 the diagonal ends at 3 or more, since -1 + 4 = 3, while the two other values in its
  // row add up to at most 2.
  for (uint32_t i = 0; i < n; ++i) a[i * n + i] += n + 1;
  return a;
}

Buffer<float> solution(Sample& s, uint32_t n) { return s.output<float>(n).tolerate({1e-4}, kLaneSums); }

void symmetricSample(Sample& s, decltype(orxSolveLDLf32) entry) {
  const uint32_t n = order(s);
  const auto a = dominantMatrix(s, n), b = s.input<float>(n).within(-9, 9), work = solution(s, n);
  s.call(entry, a, b, work, n, solution(s, n));
}

ORX_SAMPLE(SolveCholeskyf32) { symmetricSample(s, orxSolveCholeskyf32); }
ORX_SAMPLE(SolveLDLf32) { symmetricSample(s, orxSolveLDLf32); }

ORX_SAMPLE(SolveLUf32) {
  const uint32_t n = order(s);
  const auto a = dominantMatrix(s, n), b = s.input<float>(n), x = solution(s, n);
  s.call(orxSolveLUf32, a, b, n, s.output<uint8_t>(n), x);
}

ORX_SAMPLE(SVDf32) {
  const uint32_t m = s.pick({32, 8, 8, 1, 3, 13}), n = s.pick({16, 8, 8, 1, 2, 11}), k = std::min(m, n);
  // k is the smaller side, so u is m by k and vt is k by n: the thin form, without the rest of a
  // square basis.
  const auto a = s.input<float>(m * n), w = s.output<float>(k), u = s.output<float>(m * k), vt = s.output<float>(k * n);
  const auto tmpU = s.work<float>(m * n), tmpV = s.work<float>(k * k);
  s.columnsDiffer("only the reference sorts the singular values");
  s.call(orxSVDf32, a, m, n, w, u, vt, tmpU, tmpV);
}

ORX_SAMPLE(Solvef32) {
  const uint32_t columns = s.between<uint32_t>(1, 9, 8), rows = columns + s.between<uint32_t>(0, 5, 0);
  const auto a = s.input<float>(rows * columns).within(-1, 1), b = s.input<float>(rows).within(-1, 1);
  // Rows are never fewer than columns, so this diagonal lies inside the matrix. It outweighs the
  // rest of its column, which adds up to at most rows - 1.
  for (uint32_t i = 0; i < columns; ++i) a[i * columns + i] += 2 * rows + 3 * i;
  s.withoutScratch(WithoutScratch::kUntouched);
  s.call(orxSolvef32, a, columns, rows, b, solution(s, columns));
}

}  // namespace
}  // namespace orx::test
