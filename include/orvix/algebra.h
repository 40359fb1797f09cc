/*
 * Linear algebra: direct solvers, least squares and singular value decompositions.
 *
 * Matrices are row-major and packed. No two buffers of a call may overlap.
 */
#ifndef ORVIX_ALGEBRA_H
#define ORVIX_ALGEBRA_H

#include "orvix/types.h"

/* ---- Square systems A x = b ----
 *
 * A holds N * N values and is overwritten by its factors; the vectors hold N. `x` is written only on success.
 */

/**
 * Solves a symmetric positive-definite system as A = U'U. Only the upper triangle of A is used. It receives U, but
 * with the squares of U's diagonal; `diag` receives the reciprocals of that diagonal. Returns 1 when solved, -1 for
 * a null pointer, and 0 when A is not positive definite or its diagonal entries differ by more than about 1e8 times.
 */
ORX_API int32_t orxSolveCholeskyf32(float* A, const float* b, float* diag, uint32_t N, float* x);

/**
 * Solves a symmetric system as A = L D L', without pivoting. Only the lower triangle of A is used. It receives L,
 * with D on the diagonal; `diag` is work space. Returns 1 when solved, 0 for a zero pivot or a null pointer.
 */
ORX_API int32_t orxSolveLDLf32(float* A, const float* b, float* diag, uint32_t N, float* x);

/**
 * Solves a system of order 1 to 256 as P A = L U, with row pivoting. A receives L and, above the diagonal, the unit
 * triangular U. Step k exchanged rows k and pivot[k]. `b` is permuted during the call and then restored. Returns
 * ORVIX_FAILURE for a pivot of exactly 0.
 */
ORX_API orxStatus orxSolveLUf32(float* A, float* b, uint32_t N, uint8_t* pivot, float* x);

/* ---- Singular value decomposition ---- */

/**
 * A = U diag(w) Vt by one-sided Jacobi rotations, for A of m rows and n columns. With k = min(m, n), `w` holds k
 * values, `U` is m x k and `Vt` k x n; the work space `tmpU` holds m * n values and `tmpV` k * k. The singular values
 * are not negative. Do not rely on their order: only the reference implementation sorts them, largest first.
 */
ORX_API void orxSVDf32(const float* A, uint32_t m, uint32_t n, float* w, float* U, float* Vt, float* tmpU, float* tmpV);

/**
 * The x (numCols values) that brings A x nearest to b (numRows values), for 0 < numCols <= numRows. Singular values
 * up to 1.2e-6 of their sum are dropped. Without scratch memory `x` is left as it was.
 */
ORX_API void orxSolvef32(const float* A, int32_t numCols, int32_t numRows, const float* b, float* x);

/* ---- Fixed point ----
 *
 * These use integer arithmetic only. A number is a mantissa and, at the same index of a second array, an exponent
 * Q: its value is mantissa / 2^Q. Pass mantissas shifted as far left as they go, and zero as (0, 127): a sum is only
 * as fine as its coarsest term. Sums resolve 2^-30 at best, so scale the data to be near 1.
 */

/**
 * A = U diag(w) Vt for A of m rows and n columns, with k = min(m, n) singular values in descending order. `w` holds
 * n values, `U` m * n and `Vt` n * n. They start with the k values, the m x k matrix and the k x n matrix, and the
 * rest is zeroed. Without scratch memory nothing is written.
 */
ORX_API void orxSVDs32C(const int32_t* A, const int16_t* Qa, uint32_t m, uint32_t n, int32_t* w, int16_t* Qw,
                        int32_t* U, int16_t* Qu, int32_t* Vt, int16_t* Qvt);

/**
 * The least-squares solution x (n x bCols) of m equations with the right-hand sides b (m x bCols), from a singular
 * value decomposition. Singular values up to 1.2e-6 of their sum are dropped. The singular vectors are the rows of
 * `u` if `uRows` is not 0, otherwise its columns; likewise for `v`. With a null `b`, bCols is taken to be m and x is
 * the pseudo-inverse. `buf` and `Qbuf` are work space for bCols values. Steps and strides count elements. Nothing is
 * checked.
 */
ORX_API void orxSVBkSb_32s(int32_t m, int32_t n, const int32_t* w, const int16_t* Qw, int32_t wStep, const int32_t* u,
                           const int16_t* Qu, int32_t uStride, int32_t uRows, const int32_t* v, const int16_t* Qv,
                           int32_t vStride, int32_t vRows, const int32_t* b, const int16_t* Qb, int32_t bStride,
                           int32_t bCols, int32_t* x, int16_t* Qx, int32_t xStride, int32_t* buf, int16_t* Qbuf);

#endif
