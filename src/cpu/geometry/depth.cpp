/*
 * Scalar entry points for depth images: ICP terms, disparity correction, registration into a
 * second camera and back-projection to points. They wrap the raw pointers and strides in images
 * and leave the arithmetic to the shared templates and classes. Only registration needs scratch
 * memory, and so only it can fail.
 */
#include "cpu/geometry/depth.h"

#include "catalogue/geometry.h"
#include "orvix/matching.h"

namespace orx {

using namespace geometry;

namespace {

struct ScalarSpace {
  using Vector = Vector3;
  // Does not test z: a NaN from 0 / 0 is turned down later by Pixel::locate.
  static std::array<float, 2> project(Vector p) { return {p.x / p.z, p.y / p.z}; }
  static void crossProduct(Vector a, Vector b, float* product) {
    const float first[] = {a.x, a.y, a.z}, second[] = {b.x, b.y, b.z};
    orxCrossProduct3x1f32(first, second, product, 1);
  }
};

}  // namespace

orxStatus orxICPJacobianErrorSE3f32C(const uint16_t* depthImage, uint32_t width, uint32_t height, uint32_t depthStride,
                                     const float* points, uint32_t numPoints, const float* pose,
                                     const float* intrinsics, float* distSquared, float* residual, float* jacobian,
                                     float maxDistSquared) {
  // A point is six floats, position then normal. One that lands outside the image or on a zero
  // depth gets maxDistSquared + 1 and leaves its residual and Jacobian unwritten; one that is
  // merely too far gets zeros there.
  icpTerms<ScalarSpace>(Image(depthImage, width, height, depthStride), points, numPoints, pose, intrinsics,
                        {distSquared, residual, jacobian}, maxDistSquared);
  return ORVIX_SUCCESS;
}

orxStatus orxUndistortDisparityConvertDepthf32C(const float* disparity, uint32_t width, uint32_t height,
                                                uint32_t disparityStride, const uint8_t* mask, uint32_t maskStride,
                                                const float* distortionPattern, uint32_t patternStride,
                                                int32_t convertToDepth, const float* decayCoefficients,
                                                const float* depthCoefficients, float* dst, uint32_t dstStride) {
  mapPixels(DisparityCorrection(decayCoefficients, depthCoefficients, convertToDepth),
            Image(dst, width, height, dstStride), Image(disparity, width, height, disparityStride),
            Image(mask, width, height, maskStride), Image(distortionPattern, width, height, patternStride));
  return ORVIX_SUCCESS;
}

orxStatus orxRegisterDepthImagef32C(const float* depth, uint32_t width, uint32_t height, uint32_t depthStride,
                                    const float* pixelToRay, const float* targetProjection, const float* rotation,
                                    const float* translation, float* dst, uint32_t dstStride) {
  // Folds the rotation into the ray matrix once, so a pixel needs one matrix product before the
  // shift.
  const Registration registration(pixelToRay, targetProjection, rotation, translation);
  const Image in(depth, width, height, depthStride);
  const Image out(dst, width, height, dstStride);
  // Results stay at the source pixel; `seen` is indexed by where they land. It persists across
  // rows, so a later pixel can blank an earlier output: if depths 2 and then 1.5 land together,
  // the first becomes kNoDepth. Rows must therefore run in order.
  return registerRows(width, height, [=](Index y, Image<float*> seen) {
    for (Index x = 0; x < in.width; ++x) registration.registerPixel(x, y, in(x, y), &out(x, y), seen);
  });
}

orxStatus orxConvertDepthImageToPointCloudf32C(const float* depth, uint32_t width, uint32_t height,
                                               uint32_t depthStride, const float* pixelToRay, float* pointCloud,
                                               uint32_t pointCloudStride) {
  const auto rays = localCopy<9>(pixelToRay);
  const Image in(depth, width, height, depthStride);
  // Three floats per pixel, so pixel x = 2 starts at column 6. A depth of zero or less sets all
  // three to kNoDepth.
  const Image out(pointCloud, 3 * in.width, height, pointCloudStride);
  for (Index y = 0; y < height; ++y) {
    for (Index x = 0; x < width; ++x) backProject(rays, x, y, in(x, y), &out(3 * x, y));
  }
  return ORVIX_SUCCESS;
}

}  // namespace orx
