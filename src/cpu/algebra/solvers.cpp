/*
 * Runs the direct solvers with one-element-at-a-time row operations on an N x N view of the
 * caller's array, overwriting it.
 */
#include "cpu/algebra/solvers.h"

#include "catalogue/algebra.h"

namespace orx {

using namespace algebra;

int32_t orxSolveCholeskyf32C(float* A, const float* b, float* diag, uint32_t N, float* x) {
  const Image a = squareMatrix(A, N);
  // The scale test only reads A, so a matrix rejected here keeps its elements.
  return isWellScaled(a, diag) && solveCholesky<ScalarRows>(a, b, diag, x);
}

int32_t orxSolveLDLf32C(float* A, const float* b, float* diag, uint32_t N, float* x) {
  return solveLdl<ScalarRows>(squareMatrix(A, N), b, diag, x);
}

orxStatus orxSolveLUf32C(float* A, float* b, uint32_t N, uint8_t* pivot, float* x) {
  return solveLu<ScalarRows>(squareMatrix(A, N), b, pivot, x);
}

}  // namespace orx
