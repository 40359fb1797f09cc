/*
 * Entries that solve linear systems and decompose matrices by handing checked arguments to a
 * `Call` typed by the entry's slot. Alignment and size conditions, where an entry has them, go to
 * the `Call` first, then comes `trace()`, then the argument check, and the implementation runs
 * last. A refused call is therefore still traced.
 */
#include "catalogue/algebra.h"

#include "dispatch/call.h"

using namespace orx;

namespace {

template <class Slot>
int32_t solveSymmetric(const char* entry, int32_t refusal, float* A, const float* b, float* diag, uint32_t N,
                       float* x) {
  const bool given = A && b && diag && x;
  Call<Slot> call(entry);
  // `given` comes first so that alignment is tested only for pointers already known to be
  // non-null.
  call.gpuNeeds(given && aligned<16>(A, b, diag, x));
  call.trace();
  // Only null pointers lead to `refusal`, which differs per entry: -1 for Cholesky and 0 for LDL.
  // N takes no part in the test.
  return given ? call(A, b, diag, N, x) : refusal;
}

}  // namespace

int32_t orxSolveCholeskyf32(float* A, const float* b, float* diag, uint32_t N, float* x) {
  return solveSymmetric<slot::SolveCholeskyf32>(__func__, -1, A, b, diag, N, x);
}

int32_t orxSolveLDLf32(float* A, const float* b, float* diag, uint32_t N, float* x) {
  return solveSymmetric<slot::SolveLDLf32>(__func__, 0, A, b, diag, N, x);
}

orxStatus orxSolveLUf32(float* A, float* b, uint32_t N, uint8_t* pivot, float* x) {
  constexpr uint32_t kMaxOrder = 256;  // Row numbers are bytes.
  Call<slot::SolveLUf32> call(__func__);
  // Orders 1 to 4 leave the NEON column for the reference one; this must happen before the trace
  // and the call, which both follow the choice.
  if (call.column() == ORX_IMPL_NEON && N < 5) call.useColumn(ORX_IMPL_REFERENCE);
  call.trace();
  // With N = 256 the last row is number 255, the largest a byte in `pivot` can hold.
  if (!A || !b || !pivot || !x || N == 0 || N > kMaxOrder) return ORVIX_BAD_ARGUMENT;
  return call(A, b, N, pivot, x);
}

void orxSVDf32(const float* A, uint32_t m, uint32_t n, float* w, float* U, float* Vt, float* tmpU, float* tmpV) {
  Call<slot::SVDf32> call(__func__);
  call.dspNeeds(m * n >= kDspMinPixels32);
  call.gpuNeeds(aligned<16>(A, w, U, Vt, tmpU, tmpV));
  call.trace();
  ORX_REQUIRE_AS(
      "(A != NULL) && (m > 0) && (n > 0) && (w != NULL) && (U != NULL) && (Vt != NULL) && (tmpU != NULL) && "
      "(tmpV != NULL)",
      A && m && n && w && U && Vt && tmpU && tmpV);
  call(A, m, n, w, U, Vt, tmpU, tmpV);
}

void orxSolvef32(const float* A, int32_t numCols, int32_t numRows, const float* b, float* x) {
  Call<slot::Solvef32> call(__func__);
  call.trace();
  ORX_REQUIRE_AS("A && b && x && numRows && numCols && numRows >= numCols",
                 A && b && x && numCols > 0 && numRows >= numCols);
  call(A, numCols, numRows, b, x);
}
