/*
 * Checks and forwards feature extraction and two-class SVM prediction, filling in default strides
 * and block sizes before the arguments are judged. Entries that return a status answer bad
 * arguments with ORVIX_BAD_ARGUMENT. The HOG calls form a sequence: initialization hands out a
 * handle, extraction uses it, and deinitialization takes it last. Initialization and extraction
 * resolve their parameters through the same helper, so a block size or step of 0 means the same in
 * both.
 */
#include "catalogue/learning.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

// Fills in the defaults, and tells whether the parameters describe a set of features.
bool resolveHogParameters(uint32_t cellSize, uint32_t& blockSize, uint32_t& blockStep, uint32_t numBins) {
  // The block parameters are references, so the defaults land in the caller's own variables and
  // are what it forwards. A cellSize of 8 with both left at 0 gives a block of 8 and a step of 8.
  if (blockSize == 0) blockSize = cellSize;
  if (blockStep == 0) blockStep = cellSize;
  // cellSize is tested first because the modulus would otherwise divide by zero. With cells of 8,
  // a block of 16 passes and a block of 12 leaves 4 over and fails. The step need not be a
  // multiple.
  return cellSize && numBins && blockSize % cellSize == 0;
}

}  // namespace

orxStatus orxGLBPu8(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t radius,
                    uint32_t neighbors, uint8_t* dst, uint32_t dstStride) {
  // A width of 10 and a radius of 3 leave 4 columns, while a radius of 6 wraps to 4294967294.
  const uint32_t dstWidth = srcWidth - 2 * radius;  // Wraps when the radius is too large.
  defaultStride(srcStride, srcWidth);
  defaultStride(dstStride, dstWidth);
  Call<slot::GLBPu8> call(__func__);
  call.trace();
  if (!src || !dst || !srcWidth || !srcHeight || srcStride < srcWidth || dstStride < dstWidth)
    return ORVIX_BAD_ARGUMENT;
  if (neighbors < 1 || neighbors > 8) return ORVIX_BAD_ARGUMENT;
  // Integer halving makes this exact: for a width of 10, radius 5 goes on with 0 columns and
  // radius 6 stops here, with nothing written and no error.
  if (radius > srcWidth / 2) return ORVIX_SUCCESS;  // No column may be given the wrapped stride.
  return call(src, srcWidth, srcHeight, srcStride, radius, neighbors, dst, dstStride);
}

orxStatus orxSVMPredict2Classf32(orxSVMKernelType kernelType, int32_t degree, float gamma, float coef0,
                                 const float* supportVectors, uint32_t dim, uint32_t numSupportVectors,
                                 uint32_t svStride, const float* svCoefficients, float rho, const float* vectors,
                                 uint32_t numVectors, uint32_t vectorStride, float* confidences) {
  // The row size is held in 64 bits so that it can exceed any 32-bit stride. A dim of 1073741824
  // needs 4294967296 bytes and is refused below instead of wrapping to 0.
  const uint64_t row = rowBytes<float>(dim);
  defaultStride(svStride, row);
  defaultStride(vectorStride, row);
  Call<slot::SVMPredict2Classf32> call(__func__);
  call.trace();
  // This is a range test, so it depends on the kernel types that use gamma being numbered in one
  // run from polynomial to sigmoid.
  const bool usesGamma = kernelType >= ORVIX_SVM_POLYNOMIAL && kernelType <= ORVIX_SVM_SIGMOID;
  // The negated comparison also refuses a NaN gamma, which gamma <= 0 would let through. Other
  // kernel types accept any gamma, and the degree matters for the polynomial kernel alone.
  if ((usesGamma && !(gamma > 0)) || (kernelType == ORVIX_SVM_POLYNOMIAL && degree == 0)) return ORVIX_BAD_ARGUMENT;
  if (!confidences || !vectors || !svCoefficients || !supportVectors) return ORVIX_BAD_ARGUMENT;
  if (!numVectors || !dim || !numSupportVectors || svStride < row || vectorStride < row) return ORVIX_BAD_ARGUMENT;
  return call(kernelType, degree, gamma, coef0, supportVectors, dim, numSupportVectors, svStride, svCoefficients, rho,
              vectors, numVectors, vectorStride, confidences);
}

orxStatus orxHOGInit(uint32_t width, uint32_t height, uint32_t cellSize, uint32_t blockSize, uint32_t blockStep,
                     uint32_t numBins, uint32_t normMethod, uint32_t* featuresLength, void** hogHandle) {
  Call<slot::HOGInit> call(__func__);
  call.trace();
  // This must run before the call, as it replaces the zeros in blockSize and blockStep that would
  // otherwise be forwarded.
  if (!resolveHogParameters(cellSize, blockSize, blockStep, numBins)) return ORVIX_BAD_ARGUMENT;
  if (!featuresLength || !hogHandle) return ORVIX_BAD_ARGUMENT;
  return call(width, height, cellSize, blockSize, blockStep, numBins, normMethod, featuresLength, hogHandle);
}

orxStatus orxExtractHOGu16(const uint16_t* magnitude, uint32_t width, uint32_t height, uint32_t magnitudeStride,
                           uint16_t* orientation, uint32_t orientationStride, uint32_t cellSize, uint32_t blockSize,
                           uint32_t blockStep, uint32_t numBins, uint32_t normMethod, uint16_t* features,
                           uint32_t featuresLength, void* hogHandle) {
  const uint64_t row = rowBytes<uint16_t>(width);
  defaultStride(magnitudeStride, row);
  defaultStride(orientationStride, row);
  Call<slot::ExtractHOGu16> call(__func__);
  call.followHandle(HandleKind::kHog, hogHandle);
  call.trace();
  if (!resolveHogParameters(cellSize, blockSize, blockStep, numBins)) return ORVIX_BAD_ARGUMENT;
  // Strides are in bytes and samples take two, so a width of 100 needs at least 200 in both
  // inputs.
  if (!magnitude || !orientation || !features || magnitudeStride < row || orientationStride < row)
    return ORVIX_BAD_ARGUMENT;
  return call(magnitude, width, height, magnitudeStride, orientation, orientationStride, cellSize, blockSize, blockStep,
              numBins, normMethod, features, featuresLength, hogHandle);
}

void orxHOGDeInit(void* hogHandle) {
  Call<slot::HOGDeInit> call(__func__);
  call.followHandle(HandleKind::kHog, hogHandle);
  call.trace();
  // There is no status to return, so a null handle is left to ORX_REQUIRE.
  ORX_REQUIRE(hogHandle);
  call(hogHandle);
}
