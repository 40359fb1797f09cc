/*
 * Maps points between camera and device coordinates through a Lens, singly or in rows, and
 * projects world points by a pose before distorting them. The calibration is eight floats, but its
 * first two are focal lengths for distortion and their reciprocals for the inverse, so the two
 * directions take different arrays.
 */
#include "cpu/geometry/lens.h"

#include "catalogue/geometry.h"

namespace orx {

using namespace geometry;

void orxGeomDistortPoint2x1f32C(const float* cameraCalibration, const float* xyCamera, float* xyDevice) {
  Lens(cameraCalibration).distort(xyCamera, xyDevice);
}

void orxGeomUndistortPoint2x1f32C(const float* cameraCalibration, const float* xyDevice, float* xyCamera) {
  // The inverse is a fixed-point iteration cut off after two rounds, hence approximate. With a
  // focal length of 100, cx = 50, k1 = 0.1 and no other terms, (1, 0) distorts to x = 160; coming
  // back, x goes from 1.1 to 0.981 and then 1.003.
  Lens(cameraCalibration).undistort(xyDevice, xyCamera);
}

void orxGeomDistortPoint2xNf32C(const float* cameraCalibration, const float* xyCamera, uint32_t srcStride,
                                uint32_t numPoints, float* xyDevice, uint32_t dstStride) {
  const Lens lens(cameraCalibration);
  const Image src = pointRows(xyCamera, 2, numPoints, srcStride);
  const Image dst = pointRows(xyDevice, 2, numPoints, dstStride);
  for (Index i = 0; i < numPoints; ++i) lens.distort(src.row(i), dst.row(i));
}

void orxGeomUndistortPoint2xNf32C(const float* cameraCalibration, const float* xyDevice, uint32_t srcStride,
                                  uint32_t numPoints, float* xyCamera, uint32_t dstStride) {
  const Lens lens(cameraCalibration);
  const Image src = pointRows(xyDevice, 2, numPoints, srcStride);
  const Image dst = pointRows(xyCamera, 2, numPoints, dstStride);
  for (Index i = 0; i < numPoints; ++i) lens.undistort(src.row(i), dst.row(i));
}

int32_t orxGeomProjectPoint3x1f32C(const float* pose, const float* cameraCalibration, const float* xyz, float* xyCamera,
                                   float* xyDevice) {
  const auto along = [&](const float* row) { return row[3] + ((xyz[0] * row[0] + xyz[1] * row[1]) + xyz[2] * row[2]); };
  const float x = along(pose), y = along(pose + 4), depth = along(pose + 8);
  // Neither output is written here. A point behind the camera also yields 0, but only after both
  // outputs are filled.
  if (depth == 0) return 0;
  const float inverse = 1 / depth;
  xyCamera[0] = inverse * x;
  xyCamera[1] = inverse * y;
  orxGeomDistortPoint2x1f32(cameraCalibration, xyCamera, xyDevice);
  return depth > 0;
}

void orxGeomProjectPoint3xNf32C(const float* pose, const float* cameraCalibration, const float* xyz, uint32_t xyzStride,
                                uint32_t numPoints, float* xyCamera, float* xyDevice, uint32_t xyStride,
                                uint32_t* inFront) {
  const Image world = pointRows(xyz, 3, numPoints, xyzStride);
  const Image camera = pointRows(xyCamera, 2, numPoints, xyStride),
              device = pointRows(xyDevice, 2, numPoints, xyStride);
  for (Index i = 0; i < numPoints; ++i) {
    inFront[i] = orxGeomProjectPoint3x1f32C(pose, cameraCalibration, world.row(i), camera.row(i), device.row(i));
  }
}

}  // namespace orx
