/*
 * Computes the confidences of a support vector machine with two classes. predict receives
 * kernelRow, which evaluates one vector against all support vectors, and a dot product for float
 * arrays. kernelRow takes the support vectors four at a time through fourKernelValues and the
 * remaining ones singly through kernelValue.
 */
#include "cpu/learning/svm.h"

#include "catalogue/learning.h"
#include "sirvek/common/fast_exp.h"
#include "sirvek/common/reciprocal.h"
#include "sirvek/matching/dot_product.h"

namespace orx {
namespace {

using namespace learning;
using namespace neon;

// sumInLanes of one vector with each of four rows.
template <class Term>
[[gnu::flatten]] float32x4_t sumWithFour(Term term, const float* vector, Image<const float> rows) {
  // Each register gathers the terms of one row, and sumEach folds them into one lane per row. The
  // columns left over are then added across the four rows at once, so no load passes the width.
  float32x4_t lanes[4] = {};
  Index i = 0;
  for (; i + 4 <= rows.width; i += 4) {
    const float32x4_t values = load(vector + i);
    unroll<4>([&](int k) { lanes[k] += term(values, load(&rows(i, k))); });
  }
  float32x4_t sums = sumEach(lanes);
  for (; i < rows.width; ++i) sums += term(vector[i], float32x4_t{rows(i, 0), rows(i, 1), rows(i, 2), rows(i, 3)});
  return sums;
}

float32x4_t fourKernelValues(SvmKernel kernel, const float* vector, Image<const float> rows) {
  if (kernel.type == ORVIX_SVM_RBF) {
    // exp(-gamma * d) is written as a power of two, 2^(-gamma * log2(e) * d), so one
    // multiplication prepares the whole exponent.
    return neon::fastExp2(sumWithFour(kSquaredDifference, vector, rows) * (kernel.gamma * -kLog2OfE));
  }
  const float32x4_t dots = sumWithFour(kProduct, vector, rows);
  // The linear kernel is the bare dot product; gamma and coef0 have no effect on it.
  if (kernel.type == ORVIX_SVM_LINEAR) return dots;
  const float32x4_t arguments = dots * kernel.gamma + kernel.coef0;
  if (kernel.type == ORVIX_SVM_POLYNOMIAL) return power(arguments, kernel.degree);

  // What remains is the sigmoid: tanh(x) = (1 - e) / (1 + e) with e = exp(-2x), so an x of 0 gives
  // e = 1 and a result of 0. The limit keeps e finite for very negative x, where infinity times a
  // reciprocal of zero would be NaN.
  const float32x4_t e = neon::fastExp2(min(arguments * (-2.0f * kLog2OfE), splat(kSigmoidExponentLimit)));
  return neon::refinedReciprocal<2>(1.0f + e) * (1.0f - e);
}

// A named function, so that it can be the template argument of kernelValue.
float squaredDistance(const float* a, const float* b, Index dim) { return sumInLanes(kSquaredDifference, a, b, dim); }

void kernelRow(SvmKernel kernel, const float* vector, Image<const float> support, float* values) {
  forEachBlockThenTail<4>(
      0, support.height,
      [&](Index s) { store(values + s, fourKernelValues(kernel, vector, support.crop(0, s, support.width, 4))); },
      [&](Index s) { values[s] = kernelValue<squaredDistance>(kernel, vector, support.row(s), support.width); });
}

}  // namespace

orxStatus orxSVMPredict2Classf32V(orxSVMKernelType kernelType, int32_t degree, float gamma, float coef0,
                                  const float* supportVectors, uint32_t dim, uint32_t numSupportVectors,
                                  uint32_t svStride, const float* svCoefficients, float rho, const float* vectors,
                                  uint32_t numVectors, uint32_t vectorStride, float* confidences) {
  return predict<kernelRow, matching::vectorDot<float>>(
      {kernelType, degree, gamma, coef0}, {supportVectors, dim, numSupportVectors, svStride}, svCoefficients, rho,
      {vectors, dim, numVectors, vectorStride}, confidences);
}

}  // namespace orx
