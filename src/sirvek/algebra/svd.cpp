#include "cpu/algebra/svd.h"

#include "catalogue/algebra.h"
#include "sirvek/algebra/exports.h"
#include "sirvek/algebra/rows.h"

namespace orx {

using namespace algebra;

// Flattened, so that the 8 x 8 system of the perspective transform gets code of its own, with each row in two vectors.
[[gnu::flatten]] int32_t orxSVDf32_v2Unsorted(const float* A, uint32_t m, uint32_t n, float* w, float* U, float* Vt,
                                              float* tmpU, float* tmpV, int32_t full) {
  if (m == 8 && n == 8) {
    decompose<VectorRows, Order::kAsFound>(Image(A, 8, 8), w, U, Vt, tmpU, tmpV, false);
  } else {
    decompose<VectorRows, Order::kAsFound>(Image(A, n, m), w, U, Vt, tmpU, tmpV, full != 0);
  }
  return 0;
}

void orxSVDf32V(const float* A, uint32_t m, uint32_t n, float* w, float* U, float* Vt, float* tmpU, float* tmpV) {
  orxSVDf32_v2Unsorted(A, m, n, w, U, Vt, tmpU, tmpV, 0);
}

}  // namespace orx
