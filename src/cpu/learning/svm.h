// Two-class prediction: the kernels and the driver that both columns share.
#pragma once

#include "orvix/learning.h"
#include "orvix/matching.h"
#include "support/fast_exp.h"
#include "support/scratch.h"

namespace orx::learning {

struct SvmKernel {
  orxSVMKernelType type;
  int32_t degree;
  float gamma, coef0;
};

// The sigmoid's exponential stays finite up to here, and its reciprocal normal.
inline constexpr float kSigmoidExponentLimit = 126;

// By squaring; 1 for a degree below 1. F is float or a vector of it.
template <class F>
F power(F base, int32_t degree) {
  F result = F{} + 1.0f;
  for (; degree > 0; degree >>= 1, base *= base) {
    if (degree & 1) result *= base;
  }
  return result;
}

template <auto kSquaredDistance>
float kernelValue(SvmKernel kernel, const float* a, const float* b, uint32_t dim) {
  if (kernel.type == ORVIX_SVM_RBF) return fastExp2((kSquaredDistance(a, b, dim) * kernel.gamma) * -kLog2OfE);
  const float dot = orxDotProductf32(a, b, dim);
  if (kernel.type == ORVIX_SVM_LINEAR) return dot;
  const float argument = dot * kernel.gamma + kernel.coef0;
  if (kernel.type == ORVIX_SVM_POLYNOMIAL) return power(argument, kernel.degree);
  const float e = fastExp2(std::min((argument * -2.0f) * kLog2OfE, kSigmoidExponentLimit));
  return (1.0f - e) / (1.0f + e);
}

// kKernelRow(kernel, vector, supportVectors, values) gives one vector's kernel values, and kDot their weighted sum.
template <auto kKernelRow, auto kDot>
orxStatus predict(SvmKernel kernel, Image<const float> supportVectors, const float* coefficients, float rho,
                  Image<const float> vectors, float* confidences) {
  const Scratch<float> memory(sizeProduct(vectors.height, supportVectors.height));
  if (!memory) return ORVIX_NO_MEMORY;
  if (kernel.type < ORVIX_SVM_LINEAR || kernel.type > ORVIX_SVM_SIGMOID) return ORVIX_BAD_ARGUMENT;

  const Image values = memory.image(supportVectors.height, vectors.height);
  for (Index t = 0; t < vectors.height; ++t) kKernelRow(kernel, vectors.row(t), supportVectors, values.row(t));
  for (Index t = 0; t < vectors.height; ++t) confidences[t] = kDot(coefficients, values.row(t), values.width) - rho;
  return ORVIX_SUCCESS;
}

}  // namespace orx::learning
