/*
 * Scores vectors with a two-class support vector machine. For each vector, predict has kernelRow
 * fill a row with its kernel values against the support vectors, then takes that row's dot product
 * with the coefficients and subtracts rho.
 */
#include "cpu/learning/svm.h"

#include "catalogue/learning.h"
#include "cpu/learning/distance.h"
#include "cpu/matching/vectors.h"

namespace orx {
namespace {

using namespace learning;

void kernelRow(SvmKernel kernel, const float* vector, Image<const float> support, float* values) {
  for (Index s = 0; s < support.height; ++s) {
    // predict has already refused types outside the enumeration's range, so kernelValue can treat
    // whatever is left as the sigmoid.
    values[s] = kernelValue<squaredDistance<float>>(kernel, vector, support.row(s), support.width);
  }
}

}  // namespace

orxStatus orxSVMPredict2Classf32C(orxSVMKernelType kernelType, int32_t degree, float gamma, float coef0,
                                  const float* supportVectors, uint32_t dim, uint32_t numSupportVectors,
                                  uint32_t svStride, const float* svCoefficients, float rho, const float* vectors,
                                  uint32_t numVectors, uint32_t vectorStride, float* confidences) {
  return predict<kernelRow, matching::dot<float>>({kernelType, degree, gamma, coef0},
                                                  {supportVectors, dim, numSupportVectors, svStride}, svCoefficients,
                                                  rho, {vectors, dim, numVectors, vectorStride}, confidences);
}

}  // namespace orx
