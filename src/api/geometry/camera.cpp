/*
 * Checks the arguments of the public lens, projection and depth image functions and passes them on
 * through a local Call object typed by the function's slot. The four lens functions only forward
 * to mapPoint or mapPoints; the others build their Call themselves. trace() runs before the
 * arguments are checked. Bad input meets an assertion in the void functions, gives 0 in
 * orxGeomProjectPoint3x1f32 and ORVIX_BAD_ARGUMENT in the orxStatus functions. resolveImage also
 * fills in strides, so it must run before the call that uses them.
 */
#include "catalogue/geometry.h"
#include "cpu/geometry/fusion.h"
#include "dispatch/call.h"

using namespace orx;

namespace {

// Assertion text shared by the distort and undistort functions. It names pointers only, although
// mapPoints tests the strides under the same text.
constexpr char kLensPointers[] = "cameraCalibration && xyDevice && xyCamera";

// The stride is the distance in bytes from one point to the next. With 0 or 1 points there is no
// next one, so any stride passes, even 0. From 2 points on it must hold a whole point: 8 bytes for
// 2 coordinates, 12 for 3.
bool holdsPoints(uint32_t stride, uint32_t coordinates, uint32_t numPoints) {
  return numPoints <= 1 || stride >= rowBytes<float>(coordinates);
}

// Body of the single point lens functions. The public function passes its own __func__, which in
// here would name mapPoint. It also works out suitsGpu, because the two directions have different
// alignment rules.
template <class Slot>
void mapPoint(const char* entry, bool suitsGpu, const float* calibration, const float* src, float* dst) {
  // Kept in a variable because it is used twice: null pointers first rule out the GPU and then
  // fail the assertion.
  const bool given = calibration && src && dst;
  Call<Slot> call(entry);
  call.dspNeeds(aligned<8>(calibration));
  call.gpuNeeds(given && suitsGpu);
  call.trace();
  ORX_REQUIRE_AS(kLensPointers, given);
  call(calibration, src, dst);
}

// Body of the lens functions for many points. Both directions follow the same rules here, so no
// GPU flag is passed in as in mapPoint.
template <class Slot>
void mapPoints(const char* entry, const float* calibration, const float* src, uint32_t srcStride, uint32_t numPoints,
               float* dst, uint32_t dstStride) {
  const bool given = calibration && src && dst;
  Call<Slot> call(entry);
  // The DSP is considered only from 1000 points on; the GPU rule below has no such minimum but
  // asks for 16-byte alignment.
  call.dspNeeds(aligned<8>(calibration, src, dst) && multipleOf<8>(srcStride, dstStride) && numPoints >= 1000);
  call.gpuNeeds(given && aligned<16>(calibration, src, dst) && multipleOf<8>(srcStride, dstStride));
  call.trace();
  // Testing the smaller stride covers both: strides of 16 and 8 pass because 8 bytes hold two
  // floats, while 16 and 4 fail as soon as there are 2 points.
  ORX_REQUIRE_AS(kLensPointers, given && holdsPoints(std::min(srcStride, dstStride), 2, numPoints));
  call(calibration, src, srcStride, numPoints, dst, dstStride);
}

// Replaces a stride of 0, and tells whether there is an image whose stride holds its rows.
template <class T>
bool resolveImage(const T* image, uint32_t width, uint32_t height, uint32_t& stride, uint32_t channels = 1) {
  // Bytes in one row without padding: 640 floats take 2560, and with 3 channels 7680.
  const uint64_t row = rowBytes<T>(width, channels);
  // Writes through the reference, so the caller's own stride variable is what changes and later
  // goes to the call.
  defaultStride(stride, row);
  return image && width && height && stride >= row;
}

}  // namespace

// ---- Lens ----

void orxGeomDistortPoint2x1f32(const float* cameraCalibration, const float* xyCamera, float* xyDevice) {
  // For the GPU only the calibration has to be aligned; the two points may lie anywhere.
  mapPoint<slot::GeomDistortPoint2x1f32>(__func__, aligned<16>(cameraCalibration), cameraCalibration, xyCamera,
                                         xyDevice);
}

void orxGeomUndistortPoint2x1f32(const float* cameraCalibration, const float* xyDevice, float* xyCamera) {
  // In this direction the GPU rule covers the points as well as the calibration.
  mapPoint<slot::GeomUndistortPoint2x1f32>(__func__, aligned<16>(cameraCalibration, xyDevice, xyCamera),
                                           cameraCalibration, xyDevice, xyCamera);
}

void orxGeomDistortPoint2xNf32(const float* cameraCalibration, const float* xyCamera, uint32_t srcStride,
                               uint32_t numPoints, float* xyDevice, uint32_t dstStride) {
  mapPoints<slot::GeomDistortPoint2xNf32>(__func__, cameraCalibration, xyCamera, srcStride, numPoints, xyDevice,
                                          dstStride);
}

void orxGeomUndistortPoint2xNf32(const float* cameraCalibration, const float* xyDevice, uint32_t srcStride,
                                 uint32_t numPoints, float* xyCamera, uint32_t dstStride) {
  mapPoints<slot::GeomUndistortPoint2xNf32>(__func__, cameraCalibration, xyDevice, srcStride, numPoints, xyCamera,
                                            dstStride);
}

// Returns the call's result, or 0 without making the call if a pointer is null. There is no
// assertion, so the caller sees a null pointer only as that 0.
int32_t orxGeomProjectPoint3x1f32(const float* pose, const float* cameraCalibration, const float* xyz, float* xyCamera,
                                  float* xyDevice) {
  const bool given = pose && cameraCalibration && xyz && xyCamera && xyDevice;
  Call<slot::GeomProjectPoint3x1f32> call(__func__);
  call.dspNeeds(aligned<8>(cameraCalibration));
  // pose and xyz are left out of the alignment rule, so their alignment does not decide about the
  // GPU.
  call.gpuNeeds(given && aligned<16>(cameraCalibration, xyCamera, xyDevice));
  call.trace();
  return given ? call(pose, cameraCalibration, xyz, xyCamera, xyDevice) : 0;
}

void orxGeomProjectPoint3xNf32(const float* pose, const float* cameraCalibration, const float* xyz, uint32_t xyzStride,
                               uint32_t numPoints, float* xyCamera, float* xyDevice, uint32_t xyStride,
                               uint32_t* inFront) {
  const bool given = pose && cameraCalibration && xyz && xyDevice && xyCamera && inFront;
  Call<slot::GeomProjectPoint3xNf32> call(__func__);
  // The minimum for the DSP is 100 points here, against 1000 in mapPoints. The alignment of xyz
  // counts for the GPU below but not for the DSP.
  call.dspNeeds(aligned<8>(pose, cameraCalibration, xyCamera, xyDevice) && xyStride % 8 == 0 && numPoints >= 100);
  call.gpuNeeds(given && aligned<16>(pose, cameraCalibration, xyz, xyCamera, xyDevice) && xyStride % 8 == 0);
  call.trace();
  // xyzStride must hold 3 floats and xyStride 2. The one xyStride serves both xyCamera and
  // xyDevice.
  ORX_REQUIRE_AS("pose && cameraCalibration && xyz && xyDevice && xyCamera && inFront",
                 given && holdsPoints(xyzStride, 3, numPoints) && holdsPoints(xyStride, 2, numPoints));
  call(pose, cameraCalibration, xyz, xyzStride, numPoints, xyCamera, xyDevice, xyStride, inFront);
}

// ---- Depth images ----

orxStatus orxICPJacobianErrorSE3f32(const uint16_t* depthImage, uint32_t width, uint32_t height, uint32_t depthStride,
                                    const float* points, uint32_t numPoints, const float* pose, const float* intrinsics,
                                    float* distSquared, float* residual, float* jacobian, float maxDistSquared) {
  Call<slot::ICPJacobianErrorSE3f32> call(__func__);
  call.trace();
  // Fills in depthStride as well as checking it. Depth values are uint16_t, so a width of 640
  // needs at least 1280 bytes.
  if (!resolveImage(depthImage, width, height, depthStride)) return ORVIX_BAD_ARGUMENT;
  if (!points || !numPoints || !pose || !intrinsics || !distSquared || !residual || !jacobian)
    return ORVIX_BAD_ARGUMENT;
  return call(depthImage, width, height, depthStride, points, numPoints, pose, intrinsics, distSquared, residual,
              jacobian, maxDistSquared);
}

// The four images share width and height but have their own strides, each counted in bytes.
orxStatus orxUndistortDisparityConvertDepthf32(const float* disparity, uint32_t width, uint32_t height,
                                               uint32_t disparityStride, const uint8_t* mask, uint32_t maskStride,
                                               const float* distortionPattern, uint32_t patternStride,
                                               int32_t convertToDepth, const float* decayCoefficients,
                                               const float* depthCoefficients, float* dst, uint32_t dstStride) {
  Call<slot::UndistortDisparityConvertDepthf32> call(__func__);
  call.trace();
  // The row size follows the element type: at a width of 640 the float images need 2560 bytes and
  // the mask 640. The chain stops at the first failure and leaves later strides unfilled, which
  // does no harm because the function then returns.
  if (!resolveImage(disparity, width, height, disparityStride) || !resolveImage(mask, width, height, maskStride) ||
      !resolveImage(distortionPattern, width, height, patternStride) || !resolveImage(dst, width, height, dstStride) ||
      !decayCoefficients || !depthCoefficients) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(disparity, width, height, disparityStride, mask, maskStride, distortionPattern, patternStride,
              convertToDepth, decayCoefficients, depthCoefficients, dst, dstStride);
}

orxStatus orxRegisterDepthImagef32(const float* depth, uint32_t width, uint32_t height, uint32_t depthStride,
                                   const float* pixelToRay, const float* targetProjection, const float* rotation,
                                   const float* translation, float* dst, uint32_t dstStride) {
  Call<slot::RegisterDepthImagef32> call(__func__);
  call.trace();
  // Source and destination have the same size, so one width and height serve both checks.
  if (!resolveImage(depth, width, height, depthStride) || !resolveImage(dst, width, height, dstStride) || !pixelToRay ||
      !targetProjection || !rotation || !translation) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(depth, width, height, depthStride, pixelToRay, targetProjection, rotation, translation, dst, dstStride);
}

orxStatus orxConvertDepthImageToPointCloudf32(const float* depth, uint32_t width, uint32_t height, uint32_t depthStride,
                                              const float* pixelToRay, float* pointCloud, uint32_t pointCloudStride) {
  Call<slot::ConvertDepthImageToPointCloudf32> call(__func__);
  call.trace();
  // The point cloud holds 3 floats per pixel, so its rows are three times as long as those of the
  // depth image: 7680 bytes against 2560 at a width of 640.
  if (!resolveImage(depth, width, height, depthStride) ||
      !resolveImage(pointCloud, width, height, pointCloudStride, 3) || !pixelToRay) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(depth, width, height, depthStride, pixelToRay, pointCloud, pointCloudStride);
}

orxStatus orxDepthFusion8x8x8xNs16(const orxDepthFusionRecord* blocks, int16_t* voxels, uint32_t numBlocks,
                                   uint32_t voxelBlockStride, const float* depth, uint32_t width, uint32_t height,
                                   uint32_t depthStride, const float* intrinsics, uint16_t maxWeight) {
  // A stride of 0 means blocks packed without gaps. It is replaced before the check below, which
  // would otherwise refuse it.
  defaultStride(voxelBlockStride, geometry::kBlockBytes);
  Call<slot::DepthFusion8x8x8xNs16> call(__func__);
  call.trace();
  // A voxelBlockStride below the size of a block would make neighbouring blocks overlap in voxels.
  // numBlocks is not tested, so 0 is passed on to the call.
  if (!resolveImage(depth, width, height, depthStride) || !blocks || !voxels || !intrinsics ||
      voxelBlockStride < geometry::kBlockBytes || maxWeight > geometry::kMaxWeight) {
    return ORVIX_BAD_ARGUMENT;
  }
  return call(blocks, voxels, numBlocks, voxelBlockStride, depth, width, height, depthStride, intrinsics, maxWeight);
}
